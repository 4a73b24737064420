#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <future>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlHapticsDevice.h"
#include "platform/sdl/SdlInput.h"

namespace engine {

namespace {

// While hidden, look at the events this often (the game steps on, slowly).
constexpr int HIDDEN_WAIT_MS = 100;
// Game controllers start after the first frame (SdlBackend::StartControllers).
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The window's framebuffer: double-buffered with a depth buffer and no samples (see
// GlFrameTarget for multisampling).
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Names in GL_RENDERER of drivers that draw on the CPU.
constexpr std::string_view SOFTWARE_RENDERERS[] = {"llvmpipe", "softpipe", "software"};
constexpr int HARDWARE_MSAA = 4;

std::string Lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Debug lines with the time each step of start-up took, to see where it goes (run with
// BABYRUN_LOG=debug).
class StartupClock {
public:
    // "Startup: <step> in <ms> ms", timed from the previous mark.
    void Mark(const char* step) {
        const auto now = std::chrono::steady_clock::now();
        Log::Debug(Format("Startup: {0} in {1} ms", step, Milliseconds(now - last_)));
        last_ = now;
    }
    // Since the clock was made.
    double TotalMilliseconds() const { return Milliseconds(std::chrono::steady_clock::now() - start_); }

private:
    // Tenths of milliseconds are all a start-up line needs.
    static double Milliseconds(std::chrono::steady_clock::duration d) {
        return std::round(std::chrono::duration<double, std::milli>(d).count() * 10.0) / 10.0;
    }

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
};

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->Open(options, error)) return nullptr;
    return backend;
}

bool SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    StartupClock clock;
    // The atlases are CPU work: it runs while SDL, the window and the GL driver start.
    std::future<GlAtlases::Images> atlases = GlAtlases::PrepareAsync();
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    clock.Mark("SDL video and events");
    input_ = std::make_unique<SdlInput>();
    if (options.audio) {
        audio_ = std::make_unique<SdlAudioDevice>();
        rumble_ = true;
        clock.Mark("audio device opening");
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SetGlAttributes();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    clock.Mark("window");
    if (window_) context_ = SDL_GL_CreateContext(window_);
    clock.Mark("GL context");
    if (!context_) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // SDL starts desktops with text input on; it waits for a text field instead.
    SDL_StopTextInput();
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) return false;
    renderer_->AdoptAtlases(std::move(atlases));
    renderer_->SetStillLayer(options.stillLayer);
    msaaSamples_ = renderer_->SetMultisampling(MsaaSamplesFor(options.msaaSamples, GlString(GL_RENDERER)));
    clock.Mark("shaders compiled and linked");
    RefreshSize();
    SDL_DisplayMode mode{};
    const double displayHz = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0.0;
    pacer_.emplace(vsync, displayHz, NowSeconds());
    Log::Debug(Format("Startup: the window opened in {0} ms", clock.TotalMilliseconds()));
    Log::Info(Format(
        "Window {0} x {1}, {2}, {3}, {4}", drawableWidth_, drawableHeight_, GlDescription(),
        msaaSamples_ > 0 ? Format("{0}x multisampling", msaaSamples_) : std::string("no multisampling"),
        vsync ? "vsync" : "paced by sleeping"));
    error.clear();
    return true;
}

void SdlBackend::StartControllers() {
    controllersStarted_ = true;
    // SDL's subsystem starts must not overlap: the audio device's opener starts its own on
    // a thread, so it is waited for (it has long finished when the first frame played music).
    if (audio_) audio_->IsOpen();
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem_) Log::Warning(Format("Game controllers are off ({0})", SDL_GetError()));
    if (rumble_) haptics_ = std::make_unique<SdlHapticsDevice>();
}

SdlBackend::~SdlBackend() {
    haptics_.reset();
    audio_.reset();
    // GL objects go while their context is still current.
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    input_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

std::string SdlBackend::GlString(unsigned name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

std::string SdlBackend::GlDescription() const {
    return "OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
}

bool SdlBackend::VsyncActive() const { return pacer_ && pacer_->Vsync(); }

int SdlBackend::MsaaSamplesFor(int requested, std::string_view glRenderer) {
    if (requested != SdlBackendOptions::MSAA_AUTOMATIC) return std::max(requested, 0);
    const std::string name = Lowercase(glRenderer);
    const bool software =
        std::any_of(std::begin(SOFTWARE_RENDERERS), std::end(SOFTWARE_RENDERERS),
                    [&name](std::string_view s) { return name.find(s) != std::string::npos; });
    return software ? 0 : HARDWARE_MSAA;
}

double SdlBackend::NowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::RefreshSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

bool SdlBackend::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SetPaused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        // Not EXPOSED: it asks for a redraw and can arrive after the window was hidden (the
        // first expose of a window hidden at once does).
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
        default:
            break;
    }
    RefreshSize();
}

void SdlBackend::PollEvents(Engine& engine, InputState& input) {
    // A window hidden from the start has no first frame to wait for.
    if (!controllersStarted_ && (presented_ > 0 || hidden_)) StartControllers();
    input_->BeginFrame();
    // Text events (and a phone's on-screen keyboard) only while a field has the keyboard.
    if (input.TextInputWanted() != textInput_) {
        textInput_ = input.TextInputWanted();
        if (textInput_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    const SdlInput::Scale scale{windowWidth_, windowHeight_, drawableWidth_, drawableHeight_};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window, engine);
                break;
            // Phones: the system tells before the app goes to the background.
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!Fullscreen());
                input_->Handle(e, scale, input);
                break;
            default:
                input_->Handle(e, scale, input);
                break;
        }
    }
    input_->EndFrame(input);
}

void SdlBackend::Draw(Engine& engine) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->DrawFrame(engine, drawableWidth_, drawableHeight_);
}

void SdlBackend::Present(Engine& engine) {
    if (hidden_) return;
    if (presented_ > 0) {
        Draw(engine);
        SDL_GL_SwapWindow(window_);
        return;
    }
    // The first frame uploads the atlases and every mesh and has the driver make its shader
    // variants: worth a line at debug level.
    StartupClock clock;
    Draw(engine);
    clock.Mark("first frame drawn");
    SDL_GL_SwapWindow(window_);
    clock.Mark("first frame presented");
    ++presented_;
}

void SdlBackend::WaitForNextFrame() {
    if (hidden_) {
        SDL_WaitEventTimeout(nullptr, HIDDEN_WAIT_MS);
        return;
    }
    const double sleep = pacer_->SleepAfterFrame(NowSeconds());
    if (sleep > 0) SDL_Delay(Uint32(sleep * 1000.0));
    pacer_->FrameStarted(NowSeconds());
}

bool SdlBackend::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    Engine* engine = Engine::Current();
    if (!engine || drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
    Draw(*engine);
    width = drawableWidth_;
    height = drawableHeight_;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; images start at the top.
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + long(size_t(y) * row), rgba.begin() + long(size_t(y + 1) * row),
                         rgba.begin() + long(size_t(height - 1 - y) * row));
    return glGetError() == GL_NO_ERROR;
}

bool SdlBackend::WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                          int height) {
    return WritePngFile(path, rgba, width, height);
}

AudioDevice* SdlBackend::Audio() { return audio_.get(); }

HapticsDevice* SdlBackend::Haptics() { return haptics_.get(); }

bool SdlBackend::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool SdlBackend::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

} // namespace engine
