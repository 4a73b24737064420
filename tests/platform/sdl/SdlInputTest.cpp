// Device events into the input state, without a window: SDL events are plain structs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Input.h"
#include "platform/sdl/SdlInput.h"

using engine::InputState;
using engine::Key;
using engine::SdlInput;
using engine::TextEvent;
using engine::TouchPhase;

namespace {

// A high-DPI window: 540 x 960 points drawn as 1080 x 1920 pixels.
constexpr SdlInput::Scale RETINA{540, 960, 1080, 1920};

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // One frame: the engine's reset, the events, the touches handed over.
    void Frame(std::initializer_list<SDL_Event> events) {
        state.BeginFrame();
        input.BeginFrame();
        for (const SDL_Event& e : events) input.Handle(e, RETINA, state);
        input.EndFrame(state);
    }
    SdlInput input;
    InputState state;
};

TEST_F(SdlInputTest, MouseBecomesThePrimaryPointerInPixelsFromTheBottomLeft) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)});
    EXPECT_TRUE(state.MouseButtonDown(0));
    EXPECT_TRUE(state.MouseButton(0));
    EXPECT_FLOAT_EQ(200.0f, state.MousePosition().x);
    EXPECT_FLOAT_EQ(1920.0f - 400.0f, state.MousePosition().y);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 540;
    move.motion.y = 0;
    Frame({move, MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 540, 0)});
    EXPECT_TRUE(state.MouseButtonUp(0));
    EXPECT_FALSE(state.MouseButton(0));
    EXPECT_FLOAT_EQ(1080.0f, state.MousePosition().x);
    EXPECT_FLOAT_EQ(1920.0f, state.MousePosition().y);
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)});
    EXPECT_TRUE(state.MouseButton(1));
    EXPECT_FALSE(state.MouseButton(0));
}

// A click quicker than a frame (both of its events arrive before the same frame) is seen
// held for that frame and released at the next, so nothing that reads the button held misses it.
TEST_F(SdlInputTest, AClickQuickerThanAFrameIsHeldForOneFrame) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
           MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200)});
    EXPECT_TRUE(state.MouseButtonDown(0));
    EXPECT_TRUE(state.MouseButton(0));
    EXPECT_FALSE(state.MouseButtonUp(0));
    Frame({});
    EXPECT_FALSE(state.MouseButton(0));
    EXPECT_TRUE(state.MouseButtonUp(0));
    EXPECT_FALSE(state.MouseButtonDown(0));
    Frame({});
    EXPECT_FALSE(state.MouseButtonUp(0));
    // Pressed again before the held frame is over, it stays held without a second release.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
           MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1)});
    Frame({});
    EXPECT_TRUE(state.MouseButton(0));
    EXPECT_FALSE(state.MouseButtonUp(0));
}

TEST_F(SdlInputTest, TouchesKeepTheirIdsAndGoThroughTheirPhases) {
    Frame({Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f)});
    ASSERT_EQ(1, state.TouchCount());
    EXPECT_EQ(0, state.GetTouch(0).fingerId);
    EXPECT_EQ(TouchPhase::Began, state.GetTouch(0).phase);
    EXPECT_FLOAT_EQ(270.0f, state.GetTouch(0).position.x);
    EXPECT_FLOAT_EQ(480.0f, state.GetTouch(0).position.y);

    Frame({Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f)});
    ASSERT_EQ(2, state.TouchCount());
    EXPECT_EQ(TouchPhase::Stationary, state.GetTouch(0).phase);
    EXPECT_EQ(1, state.GetTouch(1).fingerId);

    Frame({Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.75f), Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)});
    ASSERT_EQ(2, state.TouchCount());
    EXPECT_EQ(TouchPhase::Moved, state.GetTouch(0).phase);
    EXPECT_EQ(TouchPhase::Ended, state.GetTouch(1).phase);

    // The lifted finger is gone; a new one takes the lowest free id again.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.9f, 0.1f)});
    ASSERT_EQ(2, state.TouchCount());
    EXPECT_EQ(0, state.GetTouch(0).fingerId);
    EXPECT_EQ(1, state.GetTouch(1).fingerId);
    EXPECT_EQ(TouchPhase::Began, state.GetTouch(1).phase);

    // A finger that goes down and up within one frame is still seen, as ended.
    Frame({Finger(SDL_FINGERUP, 9001, 0.3f, 0.75f), Finger(SDL_FINGERUP, 7, 0.9f, 0.1f)});
    Frame({});
    EXPECT_EQ(0, state.TouchCount());
    Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
    ASSERT_EQ(1, state.TouchCount());
    EXPECT_EQ(TouchPhase::Ended, state.GetTouch(0).phase);
}

TEST_F(SdlInputTest, KeysHeldPressedAndReleased) {
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_a)});
    EXPECT_TRUE(state.KeyPressed(Key::Escape));
    EXPECT_TRUE(state.KeyHeld(Key::A));
    Frame({KeyEvent(SDL_KEYUP, SDLK_a)});
    EXPECT_TRUE(state.KeyReleased(Key::A));
    EXPECT_FALSE(state.KeyPressed(Key::Escape));
    EXPECT_TRUE(state.KeyHeld(Key::Escape));
}

TEST_F(SdlInputTest, TextAndEditingKeysArriveOnlyWhileAFieldWantsThem) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Zo\xC3\xAB");
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    repeat.key.repeat = 1;
    Frame({typed, KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_TRUE(state.TextEvents().empty());

    state.SetTextInputWanted(true);
    Frame({typed, KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), repeat, KeyEvent(SDL_KEYUP, SDLK_BACKSPACE),
           KeyEvent(SDL_KEYDOWN, SDLK_RETURN)});
    using Kind = TextEvent::Kind;
    ASSERT_EQ(state.TextEvents().size(), 4u);
    EXPECT_EQ(state.TextEvents()[0].kind, Kind::Insert);
    EXPECT_EQ(state.TextEvents()[0].text, "Zo\xC3\xAB");
    // A held key repeats its edit.
    EXPECT_EQ(state.TextEvents()[1].kind, Kind::Backspace);
    EXPECT_EQ(state.TextEvents()[2].kind, Kind::Backspace);
    EXPECT_EQ(state.TextEvents()[3].kind, Kind::Submit);
    // Return still reaches the game as a key.
    EXPECT_TRUE(state.KeyPressed(Key::Return));
    Frame({});
    EXPECT_TRUE(state.TextEvents().empty());
}

TEST(SdlInputMapping, KeysAndControllerButtons) {
    const struct {
        SDL_Keycode sdl;
        Key key;
    } keys[] = {{SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right}, {SDLK_SPACE, Key::Space},
                {SDLK_AC_BACK, Key::Escape}, {SDLK_F11, Key::F11},     {SDLK_KP_ENTER, Key::Return},
                {SDLK_q, Key::Unknown}};
    for (const auto& k : keys) EXPECT_EQ(k.key, SdlInput::MapKey(k.sdl)) << k.sdl;
    EXPECT_EQ(Key::Left, SdlInput::MapControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(Key::Space, SdlInput::MapControllerButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(Key::Unknown, SdlInput::MapControllerButton(SDL_CONTROLLER_BUTTON_GUIDE));
}

} // namespace
