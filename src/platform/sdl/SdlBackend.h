#pragma once
// The real backend: an SDL2 window with an OpenGL 3.3 core context, device input, frame
// pacing and the draw pass. Portrait 540 x 960 by default, resizable, high-DPI aware (sizes
// are drawable pixels); F11 toggles fullscreen. It pauses the engine when the window loses
// focus and quits it when the window is closed or the process gets SIGINT (SDL turns that
// into a quit event). While hidden or minimised it draws nothing and blocks on events
// instead of spinning. This header names no SDL type, so that main() can make the backend
// without seeing SDL.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/sdl/FramePacer.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace engine {

class GlRenderer;
class SdlAudioDevice;
class SdlHapticsDevice;
class SdlInput;

struct SdlBackendOptions {
    // Window size in points (pixels on a normal-DPI screen) and title.
    int width = 540;
    int height = 960;
    std::string title = "babyrun";
    // Start in fullscreen; sync to the display (falls back to a 60 Hz sleep).
    bool fullscreen = false;
    bool vsync = true;
    // Samples per pixel of multisampling (0: off), at most what the driver offers. Automatic
    // is 4 on a graphics card and none on a software renderer, which pays for every sample
    // on the CPU.
    static constexpr int MSAA_AUTOMATIC = -1;
    int msaaSamples = MSAA_AUTOMATIC;
    // Sound and controller rumble (tests of the picture leave them off).
    bool audio = true;
    // Keep the still part of a still view as an image (see GlStillLayer); off, every frame
    // draws everything, for comparing pictures and costs.
    bool stillLayer = true;
};

class SdlBackend : public Backend {
public:
    // Opens the window and the GL context; nullptr with the reason in `error` when it cannot.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    double NowSeconds() override;
    void PollEvents(Engine& engine, InputState& input) override;
    void Present(Engine& engine) override;
    void WaitForNextFrame() override;
    int ScreenWidth() const override { return drawableWidth_; }
    int ScreenHeight() const override { return drawableHeight_; }
    AudioDevice* Audio() override;
    HapticsDevice* Haptics() override;
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;

    // Draws the current frame again and reads it back: RGBA pixels, row 0 at the top. The
    // scene has not changed since the last present, so this is the frame on the screen.
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes captured pixels as a PNG file.
    static bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                         int height);

    // Window state.
    bool Hidden() const { return hidden_; }
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Whether swaps wait for the display (false: WaitForNextFrame sleeps instead).
    bool VsyncActive() const;
    // Samples per pixel the frames are drawn with (0: no multisampling).
    int MsaaSamples() const { return msaaSamples_; }
    // The multisampling an option asks for on the GL renderer named `glRenderer`: the number
    // asked, or for MSAA_AUTOMATIC 4 unless the renderer draws in software.
    static int MsaaSamplesFor(int requested, std::string_view glRenderer);
    // The GL renderer and version strings, for the log and the developer overlay.
    std::string GlDescription() const;

private:
    SdlBackend() = default;
    bool Open(const SdlBackendOptions& options, std::string& error);
    void HandleWindowEvent(const SDL_WindowEvent& e, Engine& engine);
    void RefreshSize();
    void Draw(Engine& engine);
    // Game controllers (and their rumble, with sound) start once the first frame is up: the
    // first picture needs none of them, and their start costs about 2 ms.
    void StartControllers();
    // glGetString, or "?" when the driver gives nothing.
    static std::string GlString(unsigned name);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlHapticsDevice> haptics_;
    bool rumble_ = false;              // haptics_ is made with the controllers
    bool controllersStarted_ = false;  // StartControllers ran
    bool controllerSubsystem_ = false; // and SDL's controller subsystem started

    // Sizes: window in points, drawable in pixels.
    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;

    // Samples per pixel of the frames.
    int msaaSamples_ = 0;

    // Pacing.
    bool hidden_ = false;
    bool textInput_ = false;          // SDL's text input is started
    std::optional<FramePacer> pacer_; // made once the window is open
    int presented_ = 0;               // frames presented, counted up to the first
};

} // namespace engine
