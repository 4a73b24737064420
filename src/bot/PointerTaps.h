#pragma once
// The bot's taps on interface buttons through the real pointer, one at a time: down for a
// frame, up the next frame where it went down (the button clicks as the pointer comes up
// over it), then a few frames' gap so that each tap is seen and answered before the next.

#include <functional>

#include "platform/core/Vec2.h"

namespace engine {
class InputState;
class UiButton;
} // namespace engine

class PointerTaps {
public:
    // Frames between two taps.
    static constexpr int TAP_GAP = 6;

    // Lifts a tap that went down last frame; true when it did (nothing more to do this frame).
    bool Release(engine::InputState& input);
    // After the gap, asks `next` where to tap now, and puts the pointer down there.
    void Next(engine::InputState& input, const std::function<bool(engine::Vec2&)>& next);

    // The centre of a button that can be pressed now: usable, fully popped in, and the one a
    // press there goes to.
    static bool Ready(const engine::UiButton* button, engine::Vec2& at);

private:
    bool pressed = false;
    engine::Vec2 pressAt;
    int cooldown = 0;
};
