#include "bot/PointerTaps.h"

#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayer.h"

bool PointerTaps::Release(engine::InputState& input) {
    if (!pressed) return false;
    // Up where it went down: the backend may have put the pointer back elsewhere.
    input.SetMousePosition(pressAt);
    input.SetMouseButton(0, false);
    pressed = false;
    cooldown = TAP_GAP;
    return true;
}

void PointerTaps::Next(engine::InputState& input, const std::function<bool(engine::Vec2&)>& next) {
    if (cooldown > 0) {
        --cooldown;
        return;
    }
    engine::Vec2 at;
    if (!next(at)) return;
    input.SetMousePosition(at);
    input.SetMouseButton(0, true);
    pressed = true;
    pressAt = at;
}

bool PointerTaps::Ready(const engine::UiButton* button, engine::Vec2& at) {
    if (!button || !button->IsInteractable()) return false;
    // Popped in (the plain collect pops to 1.5), and on top where it is drawn.
    if (button->GetTransform().LocalScale().x < 0.999f) return false;
    const engine::Vec3 centre = button->GetTransform().Position();
    at = {centre.x, centre.y};
    return engine::UiLayer::Get().ButtonAt(at) == button;
}
