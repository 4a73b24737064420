#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebHapticsDevice.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebStorage.h"

namespace engine {

namespace {

// How often, in seconds, the data folder is looked at for changes to store.
constexpr double PERSIST_EVERY = 1.0;
// Drawing buffers past this many device pixels per CSS pixel cost fill rate and show nothing
// more on a phone's screen.
constexpr double MOST_PIXEL_RATIO = 3.0;

// clang-format off
// Whether the browser draws WebGL on the CPU, where multisampling costs every sample.
EM_JS(int, babyrun_gl_is_software, (), {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return new RegExp("swiftshader|llvmpipe|softpipe|software", "i").test(name) ? 1 : 0;
});

// The canvas's rectangle in the window (CSS pixels) and the device's pixel ratio.
EM_JS(void, babyrun_canvas_layout, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas.getBoundingClientRect();
    var at = out >> 3;
    HEAPF64[at] = rect.left;
    HEAPF64[at + 1] = rect.top;
    HEAPF64[at + 2] = rect.width;
    HEAPF64[at + 3] = rect.height;
    HEAPF64[at + 4] = window.devicePixelRatio || 1;
});

// The page's helpers for the clipboard; copying falls back to the old selection command on
// pages that are not a secure context (a phone on the local network over http).
EM_JS(void, babyrun_page_services, (), {
    Module["babyrunCopy"] = function(text) {
        var fallback = function() {
            var area = document.createElement("textarea");
            area.value = text;
            area.setAttribute("readonly", "");
            area.style.position = "fixed";
            area.style.opacity = "0";
            document.body.appendChild(area);
            area.select();
            var done = false;
            try {
                done = document.execCommand("copy");
            } catch (e) {
            }
            document.body.removeChild(area);
            return done;
        };
        if (navigator.clipboard && window.isSecureContext) {
            navigator.clipboard.writeText(text).catch(fallback);
            return true;
        }
        return fallback();
    };
});

EM_JS(int, babyrun_open_link, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, babyrun_copy, (const char* text), { return Module["babyrunCopy"](UTF8ToString(text)) ? 1 : 0; });

EM_JS(int, babyrun_share, (const char* title, const char* text), {
    if (!navigator.share) return 0;
    var shared = {title: UTF8ToString(title), text: UTF8ToString(text)};
    if (navigator.canShare && !navigator.canShare(shared)) return 0;
    navigator.share(shared).catch(function(e) {
        // The player closed the sheet: nothing to do. The browser refused: the clipboard.
        if (!e || e.name !== "AbortError") Module["babyrunCopy"](shared.title + "\n" + shared.text);
    });
    return 1;
});

// Tells the page that the game is on screen (it takes the loading bar away).
EM_JS(void, babyrun_page_shown, (), {
    if (Module["onGameShown"]) Module["onGameShown"]();
});
// clang-format on

// Outside links are the game's own constants; anything else that is not plain http(s) is
// refused rather than handed to window.open.
bool IsWebLink(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return scheme && std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= ' '; });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    static_cast<WebBackend*>(userData)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void* userData) {
    // What the game holds goes to the folder (the pause saves the profile), then to storage.
    static_cast<WebBackend*>(userData)->SetHidden(true);
    return nullptr; // no "leave the page?" question
}

EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Error("The browser took the WebGL context away; reload the page to draw again");
    return EM_FALSE;
}

} // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const char* canvasSelector, std::string& error) {
    std::unique_ptr<WebBackend> backend(new WebBackend());
    if (!backend->Open(canvasSelector, error)) return nullptr;
    return backend;
}

bool WebBackend::Open(const char* canvasSelector, std::string& error) {
    selector_ = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = babyrun_gl_is_software() ? EM_FALSE : EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = int(emscripten_webgl_create_context(selector_, &attributes));
    if (context_ <= 0) {
        error = "this browser cannot draw WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) return false;
    input_ = std::make_unique<WebInput>(selector_);
    audio_ = std::make_unique<WebAudioDevice>();
    haptics_ = std::make_unique<WebHapticsDevice>();
    babyrun_page_services();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnUnload);
    emscripten_set_webglcontextlost_callback(selector_, this, EM_FALSE, OnContextLost);
    RefreshSize();
    Log::Info(Format("Canvas {0} x {1}, {2}, {3}", width_, height_, GlDescription(),
                     attributes.antialias ? "multisampled" : "no multisampling"));
    error.clear();
    return true;
}

WebBackend::~WebBackend() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    emscripten_set_webglcontextlost_callback(selector_, nullptr, EM_FALSE, nullptr);
    input_.reset();
    audio_.reset();
    if (context_ > 0) {
        emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
        renderer_.reset();
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    }
}

std::string WebBackend::GlDescription() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

double WebBackend::NowSeconds() { return emscripten_get_now() / 1000.0; }

void WebBackend::RefreshSize() {
    double layout[5] = {0, 0, 1, 1, 1};
    babyrun_canvas_layout(selector_, layout);
    const double ratio = std::clamp(layout[4], 1.0, MOST_PIXEL_RATIO);
    const int width = std::max(1, int(std::lround(layout[2] * ratio)));
    const int height = std::max(1, int(std::lround(layout[3] * ratio)));
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(selector_, width, height);
        width_ = width;
        height_ = height;
    }
    input_->SetCanvas({layout[0], layout[1], layout[2], layout[3], width_, height_});
}

void WebBackend::PollEvents(Engine& /*engine*/, InputState& input) {
    RefreshSize();
    input_->Apply(input);
    if (inputScript_) inputScript_(input);
    const double now = NowSeconds();
    if (now - lastPersistCheck_ >= PERSIST_EVERY) {
        lastPersistCheck_ = now;
        WebStorage::PersistIfChanged();
    }
}

void WebBackend::SetHidden(bool hidden) {
    hidden_ = hidden;
    if (Engine* engine = Engine::Current()) engine->SetPaused(hidden);
    if (hidden) WebStorage::PersistIfChanged();
}

void WebBackend::Present(Engine& engine) {
    if (drawEveryStep_) Draw(engine);
}

void WebBackend::Draw(Engine& engine) {
    if (hidden_) return;
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    renderer_->DrawFrame(engine, width_, height_);
    if (framesDrawn_++ > 0) return;
    // The page's clock starts when its loading does.
    firstFrameMs_ = emscripten_get_now();
    Log::Info(Format("First frame drawn {0} ms after the page began loading", std::lround(firstFrameMs_)));
    babyrun_page_shown();
}

AudioDevice* WebBackend::Audio() { return audio_->Available() ? audio_.get() : nullptr; }

HapticsDevice* WebBackend::Haptics() { return haptics_.get(); }

bool WebBackend::OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("Not a web link, not opened: " + url);
        return false;
    }
    return babyrun_open_link(url.c_str()) != 0;
}

bool WebBackend::SetClipboardText(const std::string& text) { return babyrun_copy(text.c_str()) != 0; }

bool WebBackend::ShareText(const std::string& title, const std::string& text) {
    return babyrun_share(title.c_str(), text.c_str()) != 0;
}

} // namespace engine
