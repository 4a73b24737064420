#pragma once
// Device input of the SDL backend: mouse, keyboard, touches and game controllers turned
// into the engine's InputState. Positions become drawable pixels with the origin at the
// bottom-left, so a high-DPI window reports the same units the renderer draws in.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/FingerTracker.h"
#include "platform/core/Input.h"

namespace engine {

class SdlInput {
public:
    // Window size in points and drawable size in pixels, to convert positions.
    struct Scale {
        int windowWidth = 1;
        int windowHeight = 1;
        int drawableWidth = 1;
        int drawableHeight = 1;
    };

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Start of a frame: touches that ended last frame go, the others stand still until moved.
    void BeginFrame();
    // Applies one event; false when it is not an input event.
    bool Handle(const SDL_Event& event, const Scale& scale, InputState& input);
    // End of the frame's events: the touches go to the input state.
    void EndFrame(InputState& input);

    // The engine key for an SDL key, Key::Unknown for the keys the game does not use.
    static Key MapKey(SDL_Keycode key);
    // The editing key of a text field an SDL key is (repeats count too); false for others.
    static bool MapTextEdit(SDL_Keycode key, TextEvent::Kind& edit);
    // The key a controller button stands for (the d-pad steers, A jumps, B backs out).
    static Key MapControllerButton(uint8_t button);

private:
    void HandleFinger(const SDL_TouchFingerEvent& e, const Scale& scale);
    void HandleStick(const SDL_ControllerAxisEvent& e, InputState& input);

    FingerTracker fingers_;
    // Open controllers, closed when unplugged.
    std::vector<SDL_GameController*> controllers_;
};

} // namespace engine
