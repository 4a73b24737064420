/*
 * Turns the backend's reports of buttons, keys, touches and text into held state plus press and
 * release edges that last one frame. BeginFrame clears the edges and text, so it has to run before
 * the frame's reports; held state and touches carry over. The static Input calls look up the
 * current engine's InputState each time.
 */
#include "platform/core/Input.h"

#include "platform/core/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    for (int i = 0; i < 3; ++i) {
        mouseDown_[i] = mouseUp_[i] = false;
        // Runs after the edges are cleared, so a tap made wholly in frame 1 reads down and held
        // there, then up and not held in frame 2.
        if (!releaseNext_[i]) continue;
        releaseNext_[i] = mouseHeld_[i] = false;
        mouseUp_[i] = true;
    }
    pressed_.reset();
    released_.reset();
    textEvents_.clear();
}

void InputState::AddText(std::string_view utf8) {
    if (utf8.empty()) return;
    // Consecutive typing joins into one event.
    if (!textEvents_.empty() && textEvents_.back().kind == TextEvent::Kind::Insert) {
        textEvents_.back().text.append(utf8);
        return;
    }
    // An editing key in between starts a new event, which keeps the order: "a", "b", Backspace,
    // "c" gives "ab", Backspace, "c".
    textEvents_.push_back({TextEvent::Kind::Insert, std::string(utf8)});
}

void InputState::AddTextEdit(TextEvent::Kind kind) {
    if (kind == TextEvent::Kind::Insert) return;
    textEvents_.push_back({kind, {}});
}

void InputState::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= 3) return;
    // A click quicker than a frame (a slow frame, a quick tap) is still seen held for one
    // frame, so that whatever looks at the button held sees the tap; it ends at the next frame.
    if (!held && mouseDown_[button] && mouseHeld_[button]) {
        releaseNext_[button] = true;
        return;
    }
    // A new press cancels the pending release: press, release, press in one frame stays held with
    // one down edge.
    if (held) releaseNext_[button] = false;
    if (held && !mouseHeld_[button]) mouseDown_[button] = true;
    if (!held && mouseHeld_[button]) mouseUp_[button] = true;
    mouseHeld_[button] = held;
}

void InputState::SetKey(Key key, bool held) {
    const size_t k = size_t(key);
    // Repeated reports add no edge. Unlike a button, a key tapped within one frame sets both edges
    // but ends not held.
    if (held && !held_[k]) pressed_[k] = true;
    if (!held && held_[k]) released_[k] = true;
    held_[k] = held;
}

void InputState::SetTouches(const std::vector<Touch>& touches) {
    touches_.assign(touches.begin(), touches.end());
}

InputState& Input::State() { return Engine::Get().InputData(); }
bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vec3 Input::MousePosition() {
    const Vec2 p = State().MousePosition();
    return {p.x, p.y, 0};
}
bool Input::GetKey(Key key) { return State().KeyHeld(key); }
bool Input::GetKeyDown(Key key) { return State().KeyPressed(key); }
bool Input::GetKeyUp(Key key) { return State().KeyReleased(key); }
int Input::TouchCount() { return State().TouchCount(); }
Touch Input::GetTouch(int index) { return State().GetTouch(index); }

bool Input::IsPointerOverControl(int fingerId) {
    const InputState& s = State();
    if (fingerId >= 0) {
        for (int i = 0; i < s.TouchCount(); ++i)
            if (s.GetTouch(i).fingerId == fingerId) return s.IsOverControl(s.GetTouch(i).position);
        // A finger missing from the current touches is over nothing.
        return false;
    }
    return s.IsOverControl(s.MousePosition());
}

} // namespace engine
