// One frame of the run: the level step, the snake's placement and hit test, the camera chase
// and the steering input, with 60 followers on a level holding 300 element colliders.
// Targets: 20 µs or less per frame, and no heap allocation per frame once running.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScratchDataFolder.h"
#include "app/SceneList.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "rules/GameConstanst.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "track/Element.h"
#include "track/Level.h"
#include "track/LevelLoader.h"
#include "track/LevelPart.h"

namespace {

using engine::GameObject;

constexpr int FOLLOWERS = 60;
constexpr int COLLIDERS = 300;
// Frames measured, at 1/60 s and 10 m/s: 5 km of a straight road long enough for all of them.
constexpr int FRAMES = 30000;
constexpr float ROAD_LENGTH = 6000.0f;
// Pairs of columns spread along the whole measured stretch.
constexpr float COLLIDER_SPACING = 5000.0f / float(COLLIDERS / 2);

// An element the snake never touches: columns on both road edges, as walls and pickups
// outside the snake's lane stand in a real level, so the hit test prunes but never fires.
class EdgeElement : public engine::ComponentT<EdgeElement, Element> {
public:
    void Init() override {}
    void OnHit(GameObject* /*collider*/) override {}
};

std::string RoadLevel() {
    return R"({ "format": 1, "theme": "PurpleCity", "snakeLength": )" + std::to_string(FOLLOWERS) +
           R"(, "parts": [ { "kind": "GroupPath", "fields": { "speed": 10, "points": [[0, 0, 0], [0, 0, )" +
           std::to_string(int(ROAD_LENGTH)) + "]] } } ] }";
}

void PlaceColliders(const Level& level) {
    const LevelPart* part = level.CurrentPart();
    for (int i = 0; i < COLLIDERS; ++i) {
        const float t = (20.0f + COLLIDER_SPACING * float(i / 2)) / part->Length();
        GameObject* column = GameObject::Create("Edge", part->GetGameObject());
        column->SetLayer(GameConstanst::Element);
        column->GetTransform().SetPositionAndRotation(part->GetPointAtTime(t), part->GetDirectionAtTime(t));
        column->GetTransform().SetLocalPosition(column->GetTransform().LocalPosition() +
                                                engine::Vec3{i % 2 ? 2.8f : -2.8f, 0.5f, 0.0f});
        column->AddComponent<EdgeElement>();
        column->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 1.0f, 0.4f});
    }
}

// The game scene on the headless engine, playing the long road with 60 followers.
struct RunningGame {
    RunningGame() : engine(std::make_unique<engine::HeadlessBackend>()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Off);
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        engine.SetFixedStep(1.0f / 60.0f);
        RegisterScenes();
        engine::SceneManager::LoadScene("Gameplay");
        game = Gameplay::Instance;
        std::string error;
        levelTemplate = LevelLoader::FromText(RoadLevel(), "bench", "BenchLevel", error);
        game->level = levelTemplate->GetComponent<Level>();
        engine.Step();
        PlaceColliders(*game->Level());
        game->Play();
        // Into the colliders, with the trail filled behind the snake.
        engine.RunFrames(120);
    }

    // One frame of the run as the play state runs it.
    void Frame() {
        game->DoFrame();
        game->Character()->DoSwpie();
    }

    // Before the engine: set before it starts, removed after it has gone.
    ScratchDataFolder dataFolder{"babyrun-run-bench"};
    engine::Engine engine;
    Gameplay* game = nullptr;
    std::unique_ptr<GameObject> levelTemplate;
};

void BM_RunFrame(benchmark::State& state) {
    RunningGame run;
    if (!run.game || !run.game->IsPlaying() || int(run.game->Character()->Babies().size()) != FOLLOWERS) {
        state.SkipWithError("the run did not start with 60 followers");
        return;
    }
    for (int i = 0; i < 600; ++i) run.Frame();
    const int64_t before = engine::allocation::Count();
    int64_t iterations = 0;
    for (auto _ : state) {
        run.Frame();
        ++iterations;
    }
    state.counters["allocs/frame"] = double(engine::allocation::Count() - before) / double(iterations);
    state.counters["followers"] = double(run.game->Character()->Babies().size());
    // 1 when the run was still on the road at the end, as it must be for the figure to count.
    state.counters["playing"] = run.game->IsPlaying() ? 1.0 : 0.0;
}
BENCHMARK(BM_RunFrame)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

// The whole engine frame around it (lifecycle calls, routines, tweens, animators), for scale.
void BM_EngineFrameWhileRunning(benchmark::State& state) {
    RunningGame run;
    const int64_t before = engine::allocation::Count();
    int64_t iterations = 0;
    for (auto _ : state) {
        run.engine.Step();
        ++iterations;
    }
    state.counters["allocs/frame"] = double(engine::allocation::Count() - before) / double(iterations);
}
BENCHMARK(BM_EngineFrameWhileRunning)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
