#pragma once
// The bot's hand on the menu front-end, through the real pointer: it accepts the privacy
// notice, presses Play, goes from the character selection to the level selection and picks
// the highest level unlocked; over a level it answers the rate-us prompt (four stars, then
// later), goes on from a completed level, retries a failed one, and taps to play when the
// level waits for it.

#include "bot/PointerTaps.h"
#include "platform/core/Vec2.h"

namespace engine {
class Engine;
class InputState;
} // namespace engine

class MenuPilot {
public:
    // Decides this frame's pointer and writes it into `input`.
    void Drive(engine::InputState& input);
    // Drives the engine's input from now on (see BotDriver); the pilot must outlive it.
    void Attach(engine::Engine& engine);
    static void Detach(engine::Engine& engine);

    // Whether a front-end level is set up and playing (its run started by the pilot's tap).
    static bool LevelPlaying();

    // Levels picked in the level selection, and rate-us prompts answered.
    int LevelsPicked() const { return levelsPicked; }
    int PromptsAnswered() const { return promptsAnswered; }

private:
    bool NextTap(engine::Vec2& at);
    bool OnLevel(engine::Vec2& at);
    bool OnMenu(engine::Vec2& at);

    PointerTaps taps;
    // The stars of the prompt on screen were tapped.
    bool rated = false;
    int levelsPicked = 0;
    int promptsAnswered = 0;
};
