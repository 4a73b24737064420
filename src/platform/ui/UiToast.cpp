#include "platform/ui/UiToast.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {
// Look and place of the message, in canvas units.
constexpr float FONT_SIZE = 44.0f;
constexpr float MAX_TEXT_WIDTH = 860.0f;
constexpr Vec2 PADDING{56.0f, 34.0f};
constexpr float BOTTOM_GAP = 300.0f; // above the bottom edge, clear of the thumb
constexpr Rgba PANEL_COLOR{0.10f, 0.10f, 0.14f, 0.85f};
} // namespace

void UiToast::Show(std::string message) { Engine::Get().Module<UiToast>().ShowMessage(std::move(message)); }

void UiToast::ShowMessage(std::string message) {
    message_ = std::move(message);
    if (!EnsureObjects()) return;
    label_->text = message_;
    Fit();
    root_->SetActive(true);
    // A message already showing stays fully visible instead of fading in again.
    age_ = Visible() ? FADE_IN : 0.0f;
    group_->alpha = AlphaAt(age_);
}

bool UiToast::Visible() const { return age_ >= 0 && root_ && root_->ActiveSelf(); }

void UiToast::OnFrameStep() {
    if (age_ < 0 || !group_) return;
    age_ += Engine::Get().TimeData().unscaledDeltaTime;
    if (age_ >= FADE_IN + HOLD + FADE_OUT) {
        age_ = -1.0f;
        root_->SetActive(false);
        return;
    }
    group_->alpha = AlphaAt(age_);
}

float UiToast::AlphaAt(float age) const {
    if (age < FADE_IN) return age / FADE_IN;
    if (age < FADE_IN + HOLD) return 1.0f;
    return Clamp01(1.0f - (age - FADE_IN - HOLD) / FADE_OUT);
}

bool UiToast::EnsureObjects() {
    if (root_ && group_ && panel_ && label_) return true;
    Canvas* canvas = UiFactory::CreateCanvas("Toast", SORT_ORDER);
    if (!canvas) return false;
    GameObject* root = canvas->GetGameObject();
    DontDestroyOnLoad(root);
    auto* group = root->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    UiImage* panel = UiFactory::CreateImage("Panel", root, UiShape::Pill, PANEL_COLOR, {0, BOTTOM_GAP},
                                            {200, 100}, {0.5f, 0.0f});
    panel->raycastTarget = false;
    // The label is the measured text plus a little slack, so that rounding never wraps a line
    // that the measurement kept whole.
    RectTransform* text = UiFactory::CreateStretched("Message", panel->GetGameObject(), PADDING.x - 2.0f);
    auto* label = text->GetGameObject()->AddComponent<UiText>();
    label->fontSize = FONT_SIZE;
    label->wrap = true;
    root_ = root;
    group_ = group;
    panel_ = panel->GetGameObject()->GetComponent<RectTransform>();
    label_ = label;
    return true;
}

void UiToast::Fit() {
    const Vec2 text = FontAtlas::Shared().Measure(message_, FONT_SIZE, MAX_TEXT_WIDTH);
    // A pill around the text; two lines or more get a rounded panel instead.
    panel_->sizeDelta = {std::min(text.x, MAX_TEXT_WIDTH) + 2 * PADDING.x, text.y + 2 * PADDING.y};
    auto* image = panel_->GetComponent<UiImage>();
    if (image)
        image->shape = text.y > FontAtlas::Shared().LineHeight(FONT_SIZE) * 1.5f ? UiShape::RoundedRectangle
                                                                                 : UiShape::Pill;
}

} // namespace engine
