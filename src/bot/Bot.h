#pragma once
// The autoplay bot: it plays through the real steering input. Each frame it decides what the
// primary pointer does (held or not, and where) from what is on screen and writes it into the
// input state, as a finger on the screen would: a tap outside the home screen's controls
// starts the run, then drags steer the head to the target its planner picks. On the headless
// backend it drives the input step; in a window it writes the pointer from a frame component.

#include <memory>

#include "bot/BotPlanner.h"
#include "bot/BotSkill.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class Character;
class HomeScene;
class Gameplay;
namespace engine {
class Camera;
class Engine;
class InputState;
} // namespace engine

class Bot {
public:
    // How the bot plays.
    enum class Mode {
        Steer,      // looks ahead and steers
        NeverSteer, // starts the run and never touches the screen again (level checks)
        Demo,       // steers, and after a run starts the next one (a window's demo)
    };

    // A steering bot plays at `skill`; `seed` picks a novice's mistakes.
    explicit Bot(Mode mode = Mode::Steer, const BotSkill& skill = BotSkill::Expert(), uint32_t seed = 0)
        : mode(mode), hands(skill, seed) {
        planner.SetLimits(skill.sight, skill.margin);
    }

    // Decides this frame's pointer from the loaded scenes and writes it into `input`.
    void Drive(engine::InputState& input);
    // Drives the engine's input from now on: through the input step of the headless backend,
    // otherwise from a frame component that survives scene loads. The bot must outlive it.
    void Attach(engine::Engine& engine);
    // Stops driving the engine's input.
    static void Detach(engine::Engine& engine);

    // The head offset the last steering frame aimed at.
    float Target() const { return target; }

    // Where the bot taps to start a run: the lower middle of the screen, clear of every control.
    static engine::Vec2 TapPoint(engine::Vec2 screen);

private:
    // A drag in progress: where it started, the head's offset then, and the steering's
    // reading of the finger then (2.2 x the world x under it).
    struct Stroke {
        bool active = false;
        engine::Vec2 press;
        float origin = 0.0f;
        float reading = 0.0f;
        int frames = 0;
    };

    // The home screen waits for its tap.
    bool HomeWaiting();
    // One frame of steering towards the planner's target.
    void Steer(engine::InputState& input, const Gameplay& run, Character& snake);
    // Demo: the next run a few seconds after one ended, whatever screen is up.
    void NextRunLater(const Gameplay* run);
    // Lifts the finger.
    void Release(engine::InputState& input);
    // Starts a drag at the tap point.
    void Press(engine::InputState& input, const engine::Camera* camera, float headX);
    // The steering's reading of a screen point through the camera: 2.2 x the world x on the
    // plane 5.5 m in front of it.
    static float Reading(const engine::Camera& camera, engine::Vec2 at);

    Mode mode;
    BotPlanner planner;
    BotHands hands;
    // The home screen as last found, and the scenes it was looked for in: a home screen comes
    // with a scene load, so it is looked for again only after one.
    engine::Ref<HomeScene> home;
    uint64_t homeSearchedAt = UINT64_MAX;
    Stroke stroke;
    float target = 0.0f;
    engine::Vec2 screen{540.0f, 960.0f};
    // Never-steer runs tap once.
    bool tapped = false;
    // Demo: real time at which the run was seen over (negative while it is not).
    double endedAt = -1.0;
};
