/*
 * Turns the browser's mouse, touch and key callbacks into engine input. The callbacks only queue
 * events, with positions already converted to drawing-buffer pixels by the canvas layout last set;
 * Apply later replays the queue in order into the InputState. The first finger down also drives
 * the mouse position and left button, so code that reads the mouse works by touch. A release whose
 * press was replayed in the same Apply stays queued, together with everything behind it.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace engine {

namespace {

WebInput* Self(void* userData) { return static_cast<WebInput*>(userData); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    WebInput* input = Self(userData);
    // The event's id depends on its kind: the button for the mouse, the finger's identifier for
    // touches, the Key or edit kind for the keyboard. A move keeps the default kind set here, and
    // its button goes unused.
    WebInput::Event event{WebInput::Kind::MouseMove,
                          e->button,
                          false,
                          WebInput::ToPixels(double(e->clientX), double(e->clientY), input->CurrentCanvas()),
                          {}};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) event.kind = WebInput::Kind::MouseDown;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) event.kind = WebInput::Kind::MouseUp;
    input->Queue(event);
    // A press on the canvas must not select text or start a drag of the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    WebInput* input = Self(userData);
    WebInput::Kind kind = WebInput::Kind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = WebInput::Kind::TouchDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = WebInput::Kind::TouchUp;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = WebInput::Kind::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen; without this check, lifting
        // one finger would queue a release for the others too.
        if (!t.isChanged) continue;
        input->Queue({kind,
                      int64_t(t.identifier),
                      false,
                      WebInput::ToPixels(double(t.clientX), double(t.clientY), input->CurrentCanvas()),
                      {}});
    }
    // No scrolling, zooming or imitation mouse events.
    return EM_TRUE;
}

// One character, as KeyboardEvent.key names a printable key ("a", "é", " "), and no shortcut.
bool IsTypedCharacter(const EmscriptenKeyboardEvent& e) {
    if (e.ctrlKey || e.metaKey) return false;
    const auto* text = reinterpret_cast<const unsigned char*>(e.key);
    const size_t length = std::strlen(e.key);
    if (length == 0 || text[0] < 0x20 || text[0] == 0x7f) return false;
    // The length of the first UTF-8 sequence must be the whole key.
    const size_t first = text[0] < 0x80 ? 1 : text[0] < 0xe0 ? 2 : text[0] < 0xf0 ? 3 : 4;
    // "Shift" begins with a one-byte letter but is five bytes long, so it is refused; "é" begins
    // with 0xC3, which announces two bytes, and passes.
    return first == length;
}

// One press can queue two events: a text event from `key`, the character the layout gives, and a
// Key event from `code`, the key's place on the keyboard.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    WebInput* input = Self(userData);
    // What a text field would take (repeats included, as a held key types on).
    bool text = false;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        TextEvent::Kind edit = TextEvent::Kind::Insert;
        if (WebInput::MapTextEdit(e->key, edit)) {
            input->Queue({WebInput::Kind::TextEdit, int64_t(edit), true, {}, {}});
            text = true;
        } else if (IsTypedCharacter(*e)) {
            input->Queue({WebInput::Kind::Text, 0, true, {}, e->key});
            text = true;
        }
    }
    const Key key = WebInput::MapKey(e->code);
    // A key with no engine meaning is still kept from the browser when it typed something.
    if (key == Key::Unknown) return text ? EM_TRUE : EM_FALSE;
    // Auto-repeat must not queue more presses of a key that is already held.
    if (!e->repeat || type == EMSCRIPTEN_EVENT_KEYUP)
        input->Queue({WebInput::Kind::Key, int64_t(key), type == EMSCRIPTEN_EVENT_KEYDOWN, {}, {}});
    // The browser keeps the keys it needs (reload, fullscreen, its tools); the page does not
    // scroll on the arrows or the space bar.
    return key == Key::F5 || key == Key::F11 || key == Key::F12 ? EM_FALSE : EM_TRUE;
}

} // namespace

WebInput::WebInput(const char* canvasSelector) : selector_(canvasSelector) { Listen(true); }

// The browser holds this object's address as callback data, so the callbacks have to go before the
// object does.
WebInput::~WebInput() { Listen(false); }

// Registers the callbacks, or clears them by passing null. Mouse moves and releases are heard on
// the window, so a drag that leaves the canvas is still followed and ended; touch events keep
// going to the element where the touch began, so the canvas is enough for them.
void WebInput::Listen(bool on) {
    void* self = on ? this : nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(selector_, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(window, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(window, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_touchstart_callback(selector_, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(selector_, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(selector_, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(selector_, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_keydown_callback(window, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(window, self, EM_TRUE, on ? OnKey : nullptr);
}

Key WebInput::MapKey(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, Key>, 24> KEYS{{
        {"KeyA", Key::A},
        {"KeyD", Key::D},
        {"KeyR", Key::R},
        {"KeyS", Key::S},
        {"KeyW", Key::W},
        {"KeyP", Key::P},
        {"KeyM", Key::M},
        {"Space", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Escape", Key::Escape},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Tab", Key::Tab},
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F4", Key::F4},
        {"F5", Key::F5},
        {"F11", Key::F11},
        {"F12", Key::F12},
        {"BrowserBack", Key::Escape},
    }};
    for (const auto& [name, key] : KEYS)
        if (name == code) return key;
    return Key::Unknown;
}

// Writes `edit` only when the key is found; otherwise the caller's value stays as it was.
bool WebInput::MapTextEdit(std::string_view key, TextEvent::Kind& edit) {
    static constexpr std::array<std::pair<std::string_view, TextEvent::Kind>, 7> EDITS{{
        {"Backspace", TextEvent::Kind::Backspace},
        {"Delete", TextEvent::Kind::Delete},
        {"ArrowLeft", TextEvent::Kind::Left},
        {"ArrowRight", TextEvent::Kind::Right},
        {"Home", TextEvent::Kind::Home},
        {"End", TextEvent::Kind::End},
        {"Enter", TextEvent::Kind::Submit},
    }};
    for (const auto& [name, kind] : EDITS) {
        if (name != key) continue;
        edit = kind;
        return true;
    }
    return false;
}

// Scales CSS pixels to buffer pixels and flips y, so that 0 is the bottom edge. With a 360 x 640
// canvas at the window's corner and a 1080 x 1920 buffer, client point (90, 160) becomes (270,
// 1440).
Vec2 WebInput::ToPixels(double clientX, double clientY, const Canvas& canvas) {
    // The floor of 1 avoids a division by zero when the canvas has no size on the page.
    const double sx = double(canvas.width) / std::max(1.0, canvas.cssWidth);
    const double sy = double(canvas.height) / std::max(1.0, canvas.cssHeight);
    return {float((clientX - canvas.left) * sx), float(double(canvas.height) - (clientY - canvas.top) * sy)};
}

// Searches the events already replayed in this Apply, those before applied_, for the press that
// `e` releases. With finger 7 queued as down, move, up, the first two are applied and the up is
// held back; in the next Apply it stands first, has nothing before it, and goes through.
bool WebInput::EndsAPressOfThisFrame(const Event& e) const {
    const auto pressed = [&](Kind downKind) {
        return std::any_of(events_.begin(), events_.begin() + long(applied_), [&](const Event& earlier) {
            // Key presses and releases share one kind, so for keys the earlier event must also be
            // a press.
            return earlier.kind == downKind && earlier.id == e.id && (downKind != Kind::Key || earlier.down);
        });
    };
    switch (e.kind) {
        case Kind::MouseUp:
            return pressed(Kind::MouseDown);
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return pressed(Kind::TouchDown);
        case Kind::Key:
            return !e.down && pressed(Kind::Key);
        default:
            return false;
    }
}

void WebInput::Apply(InputState& input) {
    fingers_.BeginFrame();
    // A quick tap can go down and up between two frames; its release then waits for the next
    // frame, so that the game sees the press held for one frame at least.
    for (applied_ = 0; applied_ < events_.size() && !EndsAPressOfThisFrame(events_[applied_]); ++applied_) {
        const Event& e = events_[applied_];
        switch (e.kind) {
            case Kind::MouseMove:
                // While a finger drives the pointer, the mouse must not pull it away.
                if (!primaryDown_) input.SetMousePosition(e.pixels);
                break;
            case Kind::MouseDown:
            case Kind::MouseUp:
                if (primaryDown_) break;
                input.SetMousePosition(e.pixels);
                // DOM buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle.
                if (e.id == 0) input.SetMouseButton(0, e.kind == Kind::MouseDown);
                if (e.id == 2) input.SetMouseButton(1, e.kind == Kind::MouseDown);
                if (e.id == 1) input.SetMouseButton(2, e.kind == Kind::MouseDown);
                break;
            case Kind::TouchDown:
                fingers_.Down(e.id, e.pixels);
                // Later fingers reach only fingers_. When the primary finger lifts, one still
                // resting does not take over; the next new touch does.
                if (!primaryDown_) {
                    primaryDown_ = true;
                    primaryFinger_ = e.id;
                    input.SetMousePosition(e.pixels);
                    input.SetMouseButton(0, true);
                }
                break;
            case Kind::TouchMove:
                fingers_.Move(e.id, e.pixels);
                if (primaryDown_ && e.id == primaryFinger_) input.SetMousePosition(e.pixels);
                break;
            case Kind::TouchUp:
            case Kind::TouchCancel:
                fingers_.Up(e.id, e.pixels, e.kind == Kind::TouchCancel);
                if (primaryDown_ && e.id == primaryFinger_) {
                    primaryDown_ = false;
                    // The position is set before the button goes up, so the release is seen where
                    // the finger left the screen.
                    input.SetMousePosition(e.pixels);
                    input.SetMouseButton(0, false);
                }
                break;
            case Kind::Key:
                input.SetKey(Key(e.id), e.down);
                break;
            case Kind::Text:
                // Whether text is wanted is asked at replay, not when the key arrived; unwanted
                // text is dropped, not kept for later.
                if (input.TextInputWanted()) input.AddText(e.text);
                break;
            case Kind::TextEdit:
                if (input.TextInputWanted()) input.AddTextEdit(TextEvent::Kind(e.id));
                break;
        }
    }
    // Only the replayed events go; a held-back release stays at the front, which keeps the order
    // for the next call.
    events_.erase(events_.begin(), events_.begin() + long(applied_));
    applied_ = 0;
    fingers_.EndFrame(input);
}

} // namespace engine
