#include "platform/ui/UiLayer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

// Lays out the subtree of `object` inside `parent` (the parent's rectangle in its local units).
// Hidden objects are laid out too, so a panel is in place the frame it is shown.
void LayoutTree(GameObject& object, const UiRect& parent) {
    UiRect rect = parent;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->ApplyLayout(parent);
        rect = rt->Rect();
    } else {
        // A plain object passes its parent's rectangle through, seen from its own origin.
        const Vec3 local = object.GetTransform().LocalPosition();
        rect.min -= Vec2(local.x, local.y);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) LayoutTree(*object.Child(i), rect);
}

} // namespace

UiLayer::UiLayer() : engine_(&Engine::Get()) {
    canvases_.reserve(16);
    ordered_.reserve(16);
    presses_.reserve(10);
    pressedLook_.reserve(10);
    clicks_.reserve(10);
    endedNow_.reserve(10);
    endedBefore_.reserve(10);
    engine_->InputData().SetOverControlTest([this](Vec2 pixels) { return IsOverControl(pixels); });
}

UiLayer::~UiLayer() { engine_->InputData().SetOverControlTest(nullptr); }

UiLayer& UiLayer::Get() { return Engine::Get().Module<UiLayer>(); }

// --- canvases ---------------------------------------------------------------------------------

void UiLayer::Register(Canvas* canvas) {
    if (!canvas) return;
    Unregister(canvas);
    canvases_.push_back(canvas);
    RefreshOrder();
    // A screen shown this frame is hit tested before the frame's layout: place it now.
    if (canvas->IsRootCanvas()) LayoutCanvas(*canvas);
}

void UiLayer::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return c == canvas || !c; });
    std::erase(ordered_, canvas);
}

void UiLayer::RefreshOrder() {
    ordered_.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsRootCanvas()) ordered_.push_back(canvas);
    // Insertion sort: stable, allocation-free, and the list is short and nearly sorted.
    for (size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        size_t j = i;
        for (; j > 0 && ordered_[j - 1]->sortOrder > c->sortOrder; --j) ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
}

// --- layout and drawing -----------------------------------------------------------------------

void UiLayer::Layout() {
    RefreshOrder();
    for (Canvas* canvas : ordered_) LayoutCanvas(*canvas);
}

void UiLayer::LayoutCanvas(Canvas& canvas) {
    const Backend& backend = engine_->GetBackend();
    canvas.ApplyScreen({float(backend.ScreenWidth()), float(backend.ScreenHeight())});
    const UiRect rect{canvas.Size() * -0.5f, canvas.Size()};
    GameObject& root = *canvas.GetGameObject();
    for (size_t i = 0; i < root.ChildCount(); ++i) LayoutTree(*root.Child(i), rect);
}

void UiLayer::Build() {
    Layout();
    builder_.Build(ordered_, drawList_);
    drawListBuilt_ = true;
}

const UiDrawList& UiLayer::DrawList() const {
    if (!drawListBuilt_) {
        builder_.Build(ordered_, drawList_);
        drawListBuilt_ = true;
    }
    return drawList_;
}

void UiLayer::OnEndOfFrame() {
    Layout();
    drawListBuilt_ = false;
}

// --- hit testing ------------------------------------------------------------------------------

bool UiLayer::IsTarget(const GameObject& object, Vec2 pixels) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    const auto* image = object.GetComponent<UiImage>();
    const auto* text = object.GetComponent<UiText>();
    const auto* button = object.GetComponent<UiButton>();
    const bool target = (image && image->Enabled() && image->raycastTarget) ||
                        (text && text->Enabled() && text->raycastTarget) || (button && button->Enabled());
    return target && rect->ContainsScreenPoint(pixels);
}

GameObject* UiLayer::RaycastTree(GameObject& object, Vec2 pixels) const {
    if (!object.ActiveSelf()) return nullptr;
    const auto* group = object.GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->blocksRaycasts) return nullptr;
    // Later siblings draw on top, and children on top of their parent.
    for (size_t i = object.ChildCount(); i-- > 0;)
        if (GameObject* hit = RaycastTree(*object.Child(i), pixels)) return hit;
    return IsTarget(object, pixels) ? &object : nullptr;
}

GameObject* UiLayer::Raycast(Vec2 pixels) const {
    for (size_t i = ordered_.size(); i-- > 0;) {
        Canvas* canvas = ordered_[i];
        if (!canvas->IsActiveAndEnabled()) continue;
        if (GameObject* hit = RaycastTree(*canvas->GetGameObject(), pixels)) return hit;
    }
    return nullptr;
}

bool UiLayer::IsOverControl(Vec2 pixels) const { return Raycast(pixels) != nullptr; }

UiButton* UiLayer::ButtonAt(Vec2 pixels) const {
    GameObject* hit = Raycast(pixels);
    if (!hit) return nullptr;
    // The press goes to the nearest button at or above the target, not past the canvas.
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (auto* button = o->GetComponent<UiButton>(); button && button->Enabled()) return button;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// --- presses ----------------------------------------------------------------------------------

void UiLayer::OnFrameStep() {
    // Presses are judged against where things are now, after this frame's updates.
    Layout();
    const InputState& input = engine_->InputData();
    HandleMouse(input);
    HandleTouches(input);
    FinishPresses();
    RefreshPressedLook();
    // Actions run after the bookkeeping: they may build or destroy whole screens.
    for (size_t i = 0; i < clicks_.size(); ++i) {
        UiButton* button = clicks_[i].Get();
        if (!button || !button->IsInteractable()) continue;
        // A copy: the hook may replace itself.
        if (clickHook_ && button->sharedClick) {
            const ClickHook hook = clickHook_;
            hook(*button);
        }
        // The hook may have destroyed the button.
        if (UiButton* still = clicks_[i].Get()) still->Click();
    }
    clicks_.clear();
}

UiLayer::Press* UiLayer::FindPress(int source) {
    for (Press& p : presses_)
        if (p.source == source && !p.done) return &p;
    return nullptr;
}

void UiLayer::Begin(int source, Vec2 pixels) {
    UiButton* button = ButtonAt(pixels);
    // A press that starts off a usable button is still tracked, so that sliding onto a
    // button and lifting there does not click it.
    Press press;
    press.source = source;
    press.button = (button && button->IsInteractable()) ? button : nullptr;
    press.position = pixels;
    press.seen = true;
    presses_.push_back(press);
}

void UiLayer::End(Press& press, Vec2 pixels) {
    press.done = true;
    UiButton* button = press.button.Get();
    if (button && ButtonAt(pixels) == button && button->IsInteractable()) clicks_.push_back(button);
}

void UiLayer::HandleMouse(const InputState& input) {
    // On a phone the first touch also reports as the primary button; while touches are
    // present they speak for themselves, so the pointer does not press a second time.
    if (input.MouseButtonDown(0) && input.TouchCount() == 0 && !FindPress(MOUSE))
        Begin(MOUSE, input.MousePosition());
    Press* press = FindPress(MOUSE);
    if (!press) return;
    press->position = input.MousePosition();
    if (!input.MouseButton(0)) End(*press, input.MousePosition());
}

void UiLayer::HandleTouches(const InputState& input) {
    for (Press& p : presses_)
        if (p.source != MOUSE) p.seen = false;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.fingerId == MOUSE) continue;
        const bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (over) endedNow_.push_back(touch.fingerId);
        Press* press = FindPress(touch.fingerId);
        if (!press) {
            // An end already seen last frame is the same lift reported again, not a new tap.
            if (touch.phase == TouchPhase::Canceled || WasEnded(touch.fingerId)) continue;
            // A tap that began and ended between two frames arrives as Ended: press and release.
            Begin(touch.fingerId, touch.position);
            press = &presses_.back();
        }
        press->seen = true;
        press->position = touch.position;
        if (touch.phase == TouchPhase::Ended) End(*press, touch.position);
        if (touch.phase == TouchPhase::Canceled) press->done = true;
    }
    // A finger that left the list without an Ended phase was lifted where it was last seen.
    for (Press& p : presses_)
        if (p.source != MOUSE && !p.seen && !p.done) End(p, p.position);
    endedBefore_.swap(endedNow_);
    endedNow_.clear();
}

bool UiLayer::WasEnded(int fingerId) const {
    return std::find(endedBefore_.begin(), endedBefore_.end(), fingerId) != endedBefore_.end();
}

void UiLayer::FinishPresses() {
    std::erase_if(presses_, [](const Press& p) { return p.done; });
}

void UiLayer::RefreshPressedLook() {
    for (const Ref<UiButton>& b : pressedLook_)
        if (UiButton* button = b.Get()) button->pressed_ = false;
    pressedLook_.clear();
    for (const Press& p : presses_) {
        UiButton* button = p.button.Get();
        if (!button || ButtonAt(p.position) != button) continue;
        button->pressed_ = true;
        pressedLook_.push_back(button);
    }
}

} // namespace engine
