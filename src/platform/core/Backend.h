#pragma once
// The backend the engine runs on: the desktop one (SDL2, OpenGL, a mixer), the browser one
// (WebGL 2, Web Audio) or the headless one used by tests and bots. Game code never knows which one runs.

#include <functional>
#include <string>

namespace engine {

class Engine;
class InputState;
class AudioDevice;
class HapticsDevice;

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds of a monotonic clock (used when the engine is not in fixed-step mode).
    virtual double NowSeconds() = 0;
    // Reads device events into the input state; may ask the engine to pause or quit.
    virtual void PollEvents(Engine& engine, InputState& input) = 0;
    // Draws and presents the frame (nothing in the game depends on it).
    virtual void Present(Engine& /*engine*/) {}
    // Waits until the next frame is due (vsync or a sleep); headless returns at once.
    virtual void WaitForNextFrame() {}

    // Size of the drawable area in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // Has `script` called at every input step, after the device's own input, so that a bot
    // drives the game exactly as a player's device would; false when the backend has no such
    // step (an empty script stops it).
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a sink, the backends that run it move it in
    virtual bool SetInputScript(std::function<void(InputState&)> /*script*/) { return false; }

    // Output devices; null when the backend has none.
    virtual AudioDevice* Audio() { return nullptr; }
    virtual HapticsDevice* Haptics() { return nullptr; }

    // Opens a link in the browser; false when the platform cannot.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    // Puts text on the clipboard; false when there is none.
    virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
    // Offers a text to the player's apps through the system's share sheet; false when the
    // platform has none.
    virtual bool ShareText(const std::string& /*title*/, const std::string& /*text*/) { return false; }
};

} // namespace engine
