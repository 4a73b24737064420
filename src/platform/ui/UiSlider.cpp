/*
 * Turns a press into a drag that sets a value from 0 to 1. Update gives holder_ to one finger or
 * the mouse, then passes that holder's position to Follow each frame until it lifts. Follow
 * converts the point with ValueAt, stores it through SetValue and reports the change.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayer.h"

namespace engine {

// With a width of 200, a value of 0.75 makes the fill 150 wide and puts the knob at +50 from its
// anchor.
void UiSlider::SetValue(float value) {
    value_ = Clamp01(value);
    const auto* own = GetGameObject()->GetComponent<RectTransform>();
    const float width = own ? own->sizeDelta.x : 0.0f;
    if (RectTransform* bar = fill.Get()) bar->sizeDelta.x = width * value_;
    if (RectTransform* handle = knob.Get()) handle->SetAnchoredPosition({width * (value_ - 0.5f), 0.0f});
}

// The hit may be a child such as the knob, so the walk goes up through the parents looking for
// this object.
bool UiSlider::Takes(Vec2 pixels) const {
    const GameObject* hit = UiLayer::Get().Raycast(pixels);
    for (; hit; hit = hit->Parent())
        if (hit == GetGameObject()) return true;
    return false;
}

float UiSlider::ValueAt(Vec2 pixels) const {
    const auto* own = GetGameObject()->GetComponent<RectTransform>();
    if (!own) return value_;
    const UiRect rect = own->Rect();
    const Vec2 local = own->ScreenPointToLocal(pixels);
    return rect.size.x > 0.0f ? Clamp01((local.x - rect.min.x) / rect.size.x) : value_;
}

void UiSlider::Follow(Vec2 pixels) {
    const float next = ValueAt(pixels);
    // Tiny moves are dropped, so a still pointer does not call onValueChanged every frame.
    if (std::fabs(next - value_) < 1e-4f) return;
    SetValue(next);
    if (onValueChanged) onValueChanged(value_);
}

void UiSlider::Update() {
    // The holder is cleared first, so Dragging() is already false inside onReleased.
    const auto release = [this] {
        holder_ = NOBODY;
        if (onReleased) onReleased(value_);
    };
    if (holder_ == NOBODY) {
        // Touches go before the mouse: a first touch can also report as the primary button.
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began && Takes(t.position)) {
                holder_ = t.fingerId;
                return Follow(t.position);
            }
        }
        const Vec3 mouse = Input::MousePosition();
        if (Input::GetMouseButtonDown(0) && Takes({mouse.x, mouse.y})) {
            holder_ = MOUSE;
            return Follow({mouse.x, mouse.y});
        }
        return;
    }
    if (holder_ == MOUSE) {
        const Vec3 mouse = Input::MousePosition();
        Follow({mouse.x, mouse.y});
        if (!Input::GetMouseButton(0)) release();
        return;
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId != holder_) continue;
        Follow(t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) release();
        return;
    }
    // No position is left to follow, so the last value stands.
    release(); // the finger is gone
}

void UiSlider::OnDisable() {
    if (holder_ != NOBODY && onReleased) onReleased(value_);
    holder_ = NOBODY;
}

void UiSlider::Fields(FieldVisitor& v) {
    v("fill", fill);
    v("knob", knob);
    v("value", value_);
}

} // namespace engine
