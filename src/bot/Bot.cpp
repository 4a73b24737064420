#include "bot/Bot.h"

#include <cmath>
#include <functional>

#include "bot/BotDriver.h"
#include "foundation/SceneMaster.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "run/Gameplay.h"
#include "screens/HomeScene.h"
#include "snake/Character.h"

namespace {
// The tap and every drag start here: the lower middle of the screen, below the snake, where
// no control of any screen sits (the developer overlay's buttons are in the bottom corners).
constexpr float TAP_X = 0.5f;
constexpr float TAP_Y = 0.35f;
// A drag is lifted and started afresh this often: a new drag takes its origin from where the
// head is, so the pointer never drifts from the head on a road that turns under the camera.
constexpr int STROKE_FRAMES = 60;
constexpr float PROBE_PIXELS = 100.0f;
// The demo lets a finished run show for this long before the next one.
constexpr double DEMO_PAUSE = 3.0;
} // namespace

engine::Vec2 Bot::TapPoint(engine::Vec2 size) { return {size.x * TAP_X, size.y * TAP_Y}; }

void Bot::Attach(engine::Engine& engine) {
    BotDriver::Start(engine, [this](engine::InputState& input) { Drive(input); });
}

void Bot::Detach(engine::Engine& engine) { BotDriver::Stop(engine); }

bool Bot::HomeWaiting() {
    HomeScene* found = home.Get();
    if (!found && homeSearchedAt != engine::SceneManager::Generation()) {
        found = engine::FindObjectOfType<HomeScene>();
        home = found;
        homeSearchedAt = engine::SceneManager::Generation();
    }
    // A home screen made inactive is not waiting (a search leaves inactive objects out).
    return found && found->GetGameObject()->ActiveInHierarchy() && !found->Clicked();
}

void Bot::Drive(engine::InputState& input) {
    if (engine::Engine* running = engine::Engine::Current())
        screen = {float(running->GetBackend().ScreenWidth()), float(running->GetBackend().ScreenHeight())};
    Gameplay* run = Gameplay::Instance;
    Character* snake = run ? run->Character() : nullptr;
    NextRunLater(run);
    if (HomeWaiting()) {
        if (mode == Mode::NeverSteer && tapped) return Release(input);
        // The tap that starts the run is also the start of the first drag.
        const float headX = snake && snake->Head() ? snake->Head()->GetTransform().LocalPosition().x : 0.0f;
        Press(input, run ? run->Camera() : nullptr, headX);
        tapped = true;
        return;
    }
    if (mode == Mode::NeverSteer || !run || !snake || !snake->Head() || !run->IsPlaying() || run->Finished)
        return Release(input);
    Steer(input, *run, *snake);
}

void Bot::Steer(engine::InputState& input, const Gameplay& run, Character& snake) {
    const engine::Camera* camera = run.Camera();
    // Steering is frozen while the snake pushes through a colour wall: the finger comes off,
    // so that the next drag starts from wherever the head then is.
    if (!camera || !snake.CanSwipe()) return Release(input);
    target = hands.Steer(planner.Plan(run), engine::Time::TimeSinceStart());
    const float headX = snake.Head()->GetTransform().LocalPosition().x;
    if (stroke.active && stroke.frames >= STROKE_FRAMES) return Release(input);
    // The frame of a press only takes the drag's origins; the head moves from the next.
    if (!stroke.active) return Press(input, camera, headX);
    // The steering wants its reading of the finger to have moved by the head's way to go. The
    // reading of a point changes as the camera travels (on a bend, sideways), so the finger
    // goes where the camera now reads that.
    const float wanted = stroke.reading + (target - stroke.origin);
    const float here = Reading(*camera, stroke.press);
    const float perPixel =
        (Reading(*camera, {stroke.press.x + PROBE_PIXELS, stroke.press.y}) - here) / PROBE_PIXELS;
    if (std::abs(perPixel) < 1e-6f) return Release(input);
    input.SetMousePosition({stroke.press.x + (wanted - here) / perPixel, stroke.press.y});
    input.SetMouseButton(0, true);
    ++stroke.frames;
}

void Bot::NextRunLater(const Gameplay* run) {
    if (mode != Mode::Demo) return;
    const bool over = run && !run->IsPlaying() && !HomeWaiting();
    const double now = engine::Time::RealtimeSinceStartup();
    if (!over) {
        endedAt = -1.0;
        return;
    }
    if (endedAt < 0.0) endedAt = now;
    if (now - endedAt < DEMO_PAUSE) return;
    endedAt = -1.0;
    if (SceneMaster* screens = SceneMaster::Instance()) screens->ReloadScene(SceneID::Gameplay);
}

void Bot::Release(engine::InputState& input) {
    stroke.active = false;
    input.SetMouseButton(0, false);
}

void Bot::Press(engine::InputState& input, const engine::Camera* camera, float headX) {
    const engine::Vec2 at = TapPoint(screen);
    stroke = {true, at, headX, camera ? Reading(*camera, at) : 0.0f, 0};
    input.SetMousePosition(at);
    input.SetMouseButton(0, true);
}

float Bot::Reading(const engine::Camera& camera, engine::Vec2 at) {
    return Character::SWIPE_SCALE * camera.ScreenToWorldPoint({at.x, at.y, Character::SWIPE_DEPTH}).x;
}
