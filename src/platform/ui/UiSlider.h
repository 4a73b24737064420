#pragma once
// UiSlider: a horizontal slider, from 0 at the left end of its rectangle to 1 at the right end.
// A press that starts on it (the primary pointer or a finger, where the slider is the topmost
// control) takes hold of it; while held the value follows the pointer wherever it goes, and
// the fill and the knob follow the value. Letting go ends the drag.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

class UiSlider : public ComponentT<UiSlider> {
public:
    // Designer fields.
    Ref<RectTransform> fill; // anchored at the slider's left end; its width shows the value
    Ref<RectTransform> knob; // centred on the value

    // Called as the value changes under a drag, and once when the drag ends.
    std::function<void(float)> onValueChanged;
    std::function<void(float)> onReleased;

    float Value() const { return value_; }
    // Sets the value (clamped to 0..1) and places the fill and the knob; calls nothing.
    void SetValue(float value);
    bool Dragging() const { return holder_ != NOBODY; }

    void Update() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    static constexpr int NOBODY = -2;
    static constexpr int MOUSE = -1;

    // Whether a press at this point lands on the slider (it or a part of it is the topmost
    // control there).
    bool Takes(Vec2 pixels) const;
    // The value under a screen point.
    float ValueAt(Vec2 pixels) const;
    void Follow(Vec2 pixels);

    float value_ = 1.0f;
    int holder_ = NOBODY; // MOUSE or the finger id holding the slider
};

} // namespace engine
