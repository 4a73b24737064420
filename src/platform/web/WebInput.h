#pragma once
// Input of the browser backend: the page's mouse, touches and keyboard turned into the
// engine's InputState. Events arrive between frames from the browser's callbacks and are
// applied at the next frame's input step. Positions become drawable pixels with the origin at
// the bottom-left, as on the desktop; the first finger on the screen is also the primary
// pointer (button 0), as touches are on a phone. Touches are kept from scrolling and zooming
// the page, and make no imitation mouse events. While a text field has the keyboard, the
// characters typed and the editing keys go to it as text events.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FingerTracker.h"
#include "platform/core/Input.h"

namespace engine {

class WebInput {
public:
    // The canvas as the page lays it out: its place in the window in CSS pixels and the
    // size of its drawing buffer in pixels.
    struct Canvas {
        double left = 0, top = 0, cssWidth = 1, cssHeight = 1;
        int width = 1, height = 1;
    };

    // Listens on the canvas named by the CSS selector (mouse down, touches) and on the window
    // (mouse moves and releases outside the canvas, keys).
    explicit WebInput(const char* canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's layout for the conversions of the next events.
    void SetCanvas(const Canvas& canvas) { canvas_ = canvas; }
    // Applies what happened since the last frame (a release of a press made in the same
    // frame waits for the next one).
    void Apply(InputState& input);

    // The engine key for a KeyboardEvent.code ("ArrowLeft", "KeyA"), Key::Unknown for the
    // keys the game does not use.
    static Key MapKey(std::string_view code);
    // The editing key of a KeyboardEvent.key ("Backspace", "ArrowLeft", "Enter"); false for
    // the other keys.
    static bool MapTextEdit(std::string_view key, TextEvent::Kind& edit);
    // Window coordinates (CSS pixels) as drawable pixels from the bottom-left of `canvas`.
    static Vec2 ToPixels(double clientX, double clientY, const Canvas& canvas);

    // What the callbacks queue; public for them, not for other callers.
    enum class Kind : uint8_t {
        MouseMove,
        MouseDown,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Key,
        Text,     // a character typed (text), delivered while a text field has the keyboard
        TextEdit, // an editing key (id: the TextEvent kind), likewise
    };
    struct Event {
        Kind kind;
        int64_t id = 0; // a finger's id, a mouse button, a key or an editing key
        bool down = false;
        Vec2 pixels;
        std::string text;
    };
    void Queue(const Event& e) { events_.push_back(e); }
    const Canvas& CurrentCanvas() const { return canvas_; }

private:
    // Registers the callbacks with the browser, or takes them back.
    void Listen(bool on);
    // Whether `e` releases a button, finger or key that went down in the events applied so far.
    bool EndsAPressOfThisFrame(const Event& e) const;

    const char* selector_;
    Canvas canvas_;
    std::vector<Event> events_;
    size_t applied_ = 0; // events of the queue applied so far this frame
    FingerTracker fingers_;
    // The browser's id of the finger that acts as the primary pointer, while one is down.
    bool primaryDown_ = false;
    int64_t primaryFinger_ = 0;
};

} // namespace engine
