#pragma once
// The browser backend: a WebGL 2 context on the page's canvas drawn by the shared GL draw
// pass, the page's mouse, touches and keys, Web Audio, the vibration motor, and the browser's
// links, share sheet and clipboard. The browser paces the frames (one per animation frame),
// so WaitForNextFrame returns at once. The page lays the canvas out (the 540 x 960 aspect,
// with bars); the backend sizes its drawing buffer to that times the device's pixel ratio.
// When the page is hidden (another tab, the phone's home screen) the engine is paused at once,
// which saves the profile, and the data folder is copied to the browser's storage.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace engine {

class GlRenderer;
class WebAudioDevice;
class WebHapticsDevice;
class WebInput;

class WebBackend : public Backend {
public:
    // Opens WebGL 2 on the canvas named by the CSS selector (kept for the backend's life);
    // nullptr with the reason in `error` when the browser cannot.
    static std::unique_ptr<WebBackend> Create(const char* canvasSelector, std::string& error);
    ~WebBackend() override;

    double NowSeconds() override;
    void PollEvents(Engine& engine, InputState& input) override;
    // Draws the frame, unless drawing on every step is off (see DrawEveryStep).
    void Present(Engine& engine) override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    AudioDevice* Audio() override;
    HapticsDevice* Haptics() override;
    // Only http and https links, each in a new tab that cannot reach back into the game's.
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    bool ShareText(const std::string& title, const std::string& text) override;
    bool SetInputScript(std::function<void(InputState&)> script) override {
        inputScript_ = std::move(script);
        return true;
    }

    // A host that runs several engine steps per animation frame turns drawing on every step
    // off and draws once with Draw after the last.
    void DrawEveryStep(bool on) { drawEveryStep_ = on; }
    void Draw(Engine& engine);

    bool Hidden() const { return hidden_; }
    // Frames drawn, and milliseconds from the start of the page's loading to the first.
    int FramesDrawn() const { return framesDrawn_; }
    double FirstFrameMilliseconds() const { return firstFrameMs_; }
    // The WebGL version and renderer, for the log.
    std::string GlDescription() const;

    // The page's visibility changed; public for the browser's callback.
    void SetHidden(bool hidden);

private:
    WebBackend() = default;
    bool Open(const char* canvasSelector, std::string& error);
    // Matches the drawing buffer to the canvas's size in the page.
    void RefreshSize();

    const char* selector_ = nullptr;
    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<WebAudioDevice> audio_;
    std::unique_ptr<WebHapticsDevice> haptics_;
    std::function<void(InputState&)> inputScript_;
    int width_ = 0, height_ = 0;
    bool hidden_ = false;
    bool drawEveryStep_ = true;
    int framesDrawn_ = 0;
    double firstFrameMs_ = 0;
    double lastPersistCheck_ = 0;
};

} // namespace engine
