#pragma once
// UiButton: a control that runs an action when pressed and released over it. While held it
// moves down and darkens with everything below it; when it cannot be used it greys out.
// Presses come from the primary pointer and from touches (see UiLayer).

#include <functional>

#include "platform/core/Component.h"

namespace engine {

class UiButton : public ComponentT<UiButton> {
public:
    // Designer fields.
    bool interactable = true;
    float pressedOffset = 6.0f;  // canvas units the button sinks while held
    float pressedDarken = 0.85f; // colour factor while held
    // Whether the interface's shared click hook runs for this button (see UiLayer); off for
    // buttons whose action plays a click of its own.
    bool sharedClick = true;

    // The action; set in code (screens bind their handlers when built), so template copies
    // come without one.
    std::function<void()> onClick;

    void Fields(FieldVisitor& v) override;

    // Own flag, enabled, active, and every CanvasGroup above it interactable.
    bool IsInteractable() const;
    // Whether a press is holding it down right now (for the pressed look).
    bool IsPressed() const { return pressed_; }
    // Runs the action as a click does: only when interactable and an action is set.
    void Click();

private:
    friend class UiLayer;
    bool pressed_ = false;
};

} // namespace engine
