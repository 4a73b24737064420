/*
 * Feeds SDL events into the engine's InputState. The caller runs BeginFrame, then Handle for each
 * event with the current window scale, then EndFrame. Mouse, key and controller events change the
 * InputState inside Handle, whereas touches gather in the finger tracker and reach it only in
 * EndFrame. Keyboard, d-pad and stick all end as the same engine keys, so code that reads the
 * input needs no case for controllers.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace engine {

namespace {

// How far the stick must lean before it counts as the arrow key.
constexpr int STICK_THRESHOLD = 16000;

// SDL counts mouse positions in window points from the top-left, so both axes are scaled and y is
// flipped. With a 400x300 window and an 800x600 drawable, (100, 50) becomes (200, 500). The max
// keeps a window size of zero from dividing by zero.
Vec2 ToPixels(float x, float y, const SdlInput::Scale& s) {
    const float sx = float(s.drawableWidth) / float(std::max(1, s.windowWidth));
    const float sy = float(s.drawableHeight) / float(std::max(1, s.windowHeight));
    return {x * sx, float(s.drawableHeight) - y * sy};
}

} // namespace

// Closes what is still plugged in; a removed controller has already left the list, so none is
// closed twice here.
SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Works on keycodes, not scancodes, so letters follow the user's keyboard layout rather than the
// position of the key. Handle drops Key::Unknown, so a new key needs a case here before it can
// have any effect.
Key SdlInput::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_r:
            return Key::R;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_p:
            return Key::P;
        case SDLK_m:
            return Key::M;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape; // a phone's back button
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

// Several buttons share a key with the keyboard: B gives the same Escape as the Escape key and
// Start the same Return as Enter.
Key SdlInput::MapControllerButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        default:
            return Key::Unknown;
    }
}

void SdlInput::BeginFrame() { fingers_.BeginFrame(); }

// Takes the drawable size alone, as the fractions need no window size: (0.25, 0.25) on an 800x600
// drawable is (200, 450).
void SdlInput::HandleFinger(const SDL_TouchFingerEvent& e, const Scale& scale) {
    // Finger positions are fractions of the window.
    const Vec2 pixels{e.x * float(scale.drawableWidth), (1.0f - e.y) * float(scale.drawableHeight)};
    // The id ties the down, move and up events of one finger together while several touch at once.
    const auto id = int64_t(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        fingers_.Down(id, pixels);
    } else if (e.type == SDL_FINGERUP) {
        fingers_.Up(id, pixels);
    } else {
        fingers_.Move(id, pixels);
    }
}

// Writes both keys on each horizontal event, so crossing straight from one side to the other
// releases the old key. The axis runs from -32768 to 32767: -20000 holds Left and releases Right,
// while 5000 lies inside the threshold and releases both.
void SdlInput::HandleStick(const SDL_ControllerAxisEvent& e, InputState& input) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    input.SetKey(Key::Left, e.value < -STICK_THRESHOLD);
    input.SetKey(Key::Right, e.value > STICK_THRESHOLD);
}

// Leaves `edit` untouched when it returns false, so the caller may use it only after true.
// Characters are not handled here; they arrive as SDL_TEXTINPUT.
bool SdlInput::MapTextEdit(SDL_Keycode key, TextEvent::Kind& edit) {
    switch (key) {
        case SDLK_BACKSPACE:
            edit = TextEvent::Kind::Backspace;
            return true;
        case SDLK_DELETE:
            edit = TextEvent::Kind::Delete;
            return true;
        case SDLK_LEFT:
            edit = TextEvent::Kind::Left;
            return true;
        case SDLK_RIGHT:
            edit = TextEvent::Kind::Right;
            return true;
        case SDLK_HOME:
            edit = TextEvent::Kind::Home;
            return true;
        case SDLK_END:
            edit = TextEvent::Kind::End;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            edit = TextEvent::Kind::Submit;
            return true;
        default:
            return false;
    }
}

// True means the event was of an input type, even if nothing was mapped from it, such as an
// unknown key or a fourth mouse button.
bool SdlInput::Handle(const SDL_Event& event, const Scale& scale, InputState& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            input.SetMousePosition(ToPixels(float(event.motion.x), float(event.motion.y), scale));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool held = event.type == SDL_MOUSEBUTTONDOWN;
            // The position is set before the button, so a click without a preceding motion event
            // still lands where it happened.
            input.SetMousePosition(ToPixels(float(event.button.x), float(event.button.y), scale));
            if (event.button.button == SDL_BUTTON_LEFT) input.SetMouseButton(0, held);
            if (event.button.button == SDL_BUTTON_RIGHT) input.SetMouseButton(1, held);
            if (event.button.button == SDL_BUTTON_MIDDLE) input.SetMouseButton(2, held);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = MapKey(event.key.keysym.sym);
            if (key != Key::Unknown) input.SetKey(key, event.type == SDL_KEYDOWN);
            // An editing key does both jobs: while text is wanted, Left sets Key::Left and also
            // moves the caret. Only the press counts, otherwise each tap would edit twice.
            if (event.type == SDL_KEYDOWN && input.TextInputWanted()) {
                TextEvent::Kind edit = TextEvent::Kind::Insert;
                if (MapTextEdit(event.key.keysym.sym, edit)) input.AddTextEdit(edit);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // SDL has already applied layout and shift to this UTF-8 text.
            if (input.TextInputWanted()) input.AddText(event.text.text);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, scale);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, hence the different lookups. A controller that fails to open is not
            // stored.
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(c);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which);
            if (!c) return true;
            // The pointer leaves the list before the close, so the destructor cannot close it
            // again.
            std::erase(controllers_, c);
            SDL_GameControllerClose(c);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Key key = MapControllerButton(event.cbutton.button);
            if (key != Key::Unknown) input.SetKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            HandleStick(event.caxis, input);
            return true;
        default:
            return false;
    }
}

void SdlInput::EndFrame(InputState& input) { fingers_.EndFrame(input); }

} // namespace engine
