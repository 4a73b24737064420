#pragma once
// Input state of the current frame, fed by the backend: the primary pointer (first mouse
// button; on a phone the first touch reports as this button too), touches, keys, and whether
// the pointer is over an interface control.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

enum class Key : uint8_t {
    Unknown,
    A,
    D,
    R,
    S,
    W,
    P,
    M,
    Space,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Return,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F11,
    F12,
    Count
};

// What the keyboard did to a text field this frame, in order: text typed (UTF-8, as the
// platform's text input composed it) or an editing key, repeats included.
struct TextEvent {
    enum class Kind : uint8_t { Insert, Backspace, Delete, Left, Right, Home, End, Submit };
    Kind kind = Kind::Insert;
    std::string text; // Insert only
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position; // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Called by the engine before the backend reports this frame's events.
    void BeginFrame();

    // Backend side: report what happened.
    void SetMouseButton(int button, bool held);
    void SetMousePosition(Vec2 pixels) { mousePosition_ = pixels; }
    void SetKey(Key key, bool held);
    // Replaces the current touches (the backend keeps its own list of fingers).
    void SetTouches(const std::vector<Touch>& touches);
    void ClearTouches() { touches_.clear(); }
    // Text input, while the game wants it (see TextInputWanted).
    void AddText(std::string_view utf8);
    void AddTextEdit(TextEvent::Kind kind);

    // Game side.
    bool MouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool MouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool MouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    Vec2 MousePosition() const { return mousePosition_; }
    bool KeyHeld(Key key) const { return held_[size_t(key)]; }
    bool KeyPressed(Key key) const { return pressed_[size_t(key)]; }
    bool KeyReleased(Key key) const { return released_[size_t(key)]; }
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[size_t(index)]; }
    // This frame's text events, in the order they happened.
    const std::vector<TextEvent>& TextEvents() const { return textEvents_; }
    // A text field has the keyboard: the backend delivers text events (and a phone shows its
    // keyboard) while this is set. Kept until changed.
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    bool TextInputWanted() const { return textInputWanted_; }

    // Whether a screen point is over an interactive interface control; the interface layer
    // installs the test (without one, nothing is over a control).
    void SetOverControlTest(std::function<bool(Vec2)> test) { overControl_ = std::move(test); }
    bool IsOverControl(Vec2 pixels) const { return overControl_ && overControl_(pixels); }

private:
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    // Released in the frame it went down: still held for that frame, released at the next.
    bool releaseNext_[3] = {false, false, false};
    Vec2 mousePosition_;
    std::bitset<size_t(Key::Count)> held_, pressed_, released_;
    std::vector<Touch> touches_;
    std::vector<TextEvent> textEvents_;
    bool textInputWanted_ = false;
    std::function<bool(Vec2)> overControl_;
};

// Static access to the current engine's input state.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in pixels (z = 0), origin at the bottom-left of the screen.
    static Vec3 MousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static int TouchCount();
    static Touch GetTouch(int index);
    // Whether the pointer (fingerId < 0) or the touch with that finger is over a control.
    static bool IsPointerOverControl(int fingerId = -1);
    // The state itself (the backend and scripted tests write to it).
    static InputState& State();
};

} // namespace engine
