// Element costs in a running game. One frame of the run (level step, snake placement and hit
// test against the element colliders, camera chase, steering) on the densest test level:
// every element kind, 300 elements, 40 followers; target 25 µs or less per frame. And the
// endless spin and patrol sequences of 100 obstacles stepped with the engine frame; target 10
// µs or less added per frame (compare the run with sequences, argument 1, with the one of the
// same obstacles standing still, argument 0).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchDataFolder.h"
#include "app/SceneList.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Tweens.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "track/Element.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace {

using engine::GameObject;

// The densest element test level (tests/assets/elements/Levels).
constexpr int DENSE_LEVEL = 92;
constexpr int FOLLOWERS = 40;
// Frames measured at 1/60 s: about 500 m of its 1200 m road, well inside the elements.
constexpr int FRAMES = 3000;
constexpr int WARM_UP_FRAMES = 120;

// The engine with the game's scenes and a private data folder, quiet and on a fixed step.
struct HeadlessGame {
    HeadlessGame() : engine(std::make_unique<engine::HeadlessBackend>()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Off);
        engine::AssetFiles::SetRoots(
            {std::filesystem::path(BABYRUN_SOURCE_ROOT) / "tests/assets/elements", BABYRUN_SOURCE_ASSETS});
        engine.SetFixedStep(1.0f / 60.0f);
        RegisterScenes();
    }
    // Before the engine: set before it starts, removed after it has gone.
    ScratchDataFolder dataFolder{"babyrun-elements-bench"};
    engine::Engine engine;
};

// The game scene playing the densest level, some way in.
struct DenseRun : HeadlessGame {
    DenseRun() {
        engine::SceneManager::LoadScene("Gameplay");
        game = Gameplay::Instance;
        std::string error;
        const std::shared_ptr<const GameObject> loaded = LevelLoader::Load(DENSE_LEVEL, error);
        if (!game || !loaded) return;
        // The run's designed-level slot takes a level of its own (a test's or this copy).
        levelTemplate = engine::CloneTemplate(*loaded);
        game->level = levelTemplate->GetComponent<Level>();
        engine.Step();
        game->Play();
        engine.RunFrames(WARM_UP_FRAMES);
    }

    // One frame of the run as the play state runs it.
    void Frame() {
        game->DoFrame();
        game->Character()->DoSwpie();
    }

    // Whether the run plays with its followers; says why not to the benchmark otherwise.
    bool Ready(benchmark::State& state) const {
        if (game && game->IsPlaying() && int(game->Character()->Babies().size()) >= FOLLOWERS / 2)
            return true;
        state.SkipWithError("the densest level did not start playing with its followers");
        return false;
    }

    Gameplay* game = nullptr;
    std::unique_ptr<GameObject> levelTemplate;
};

void Report(benchmark::State& state, const DenseRun& run, int64_t allocations, int64_t frames) {
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["elements"] =
        double(run.game->Level()->GetGameObject()->GetComponentsInChildren<Element>(true).size());
    state.counters["followers"] = double(run.game->Character()->Babies().size());
    // 1 when the run was still on the road at the end, as it must be for the figure to count.
    state.counters["playing"] = run.game->IsPlaying() && !run.game->Finished ? 1.0 : 0.0;
}

void BM_RunFrameOnTheDensestLevel(benchmark::State& state) {
    DenseRun run;
    if (!run.Ready(state)) return;
    const int64_t before = engine::allocation::Count();
    int64_t frames = 0;
    int64_t allocating = 0;
    for (auto _ : state) {
        const int64_t at = engine::allocation::Count();
        run.Frame();
        if (engine::allocation::Count() != at) ++allocating;
        ++frames;
    }
    Report(state, run, engine::allocation::Count() - before, frames);
    // Frames that allocated at all: those with a contact (a new follower is a copy of the
    // leader; sounds, pop-ups and tweens start); a frame without one allocates nothing.
    state.counters["allocatingFrames"] = double(allocating);
}
BENCHMARK(BM_RunFrameOnTheDensestLevel)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

// The whole engine frame on the same level (lifecycle calls, routines, tweens of the spin and
// patrol obstacles, animators of the babies), for scale.
void BM_EngineFrameOnTheDensestLevel(benchmark::State& state) {
    DenseRun run;
    if (!run.Ready(state)) return;
    const int64_t before = engine::allocation::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        run.engine.Step();
        ++frames;
    }
    Report(state, run, engine::allocation::Count() - before, frames);
}
BENCHMARK(BM_EngineFrameOnTheDensestLevel)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

// An engine frame of a scene holding 100 obstacles from their templates, half spinning bars
// and half patrols; with the argument 1 each has its endless sequence started by Init, with 0
// they stand still. The difference is what the sequences add to a frame.
constexpr int MOVING_OBSTACLES = 100;

void BM_SpinAndPatrolSequences(benchmark::State& state) {
    HeadlessGame headless;
    engine::SceneManager::CreateScene("Obstacles");
    const bool moving = state.range(0) != 0;
    for (int i = 0; i < MOVING_OBSTACLES; ++i) {
        const GameObject* prefab = engine::Prefabs::Load(i % 2 ? "PatrolObstacle" : "SpinObstacle");
        GameObject* obstacle = engine::Instantiate(*prefab, {float(i % 2) * 4.0f, 0.0f, 3.0f * float(i)},
                                                   engine::Quat::Identity());
        if (moving) obstacle->GetComponent<Element>()->Init();
    }
    headless.engine.RunFrames(WARM_UP_FRAMES);
    const int64_t before = engine::allocation::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        headless.engine.Step();
        ++frames;
    }
    state.counters["allocs/frame"] = double(engine::allocation::Count() - before) / double(frames);
    state.counters["tweens"] = double(engine::Tweens::ActiveCount());
}
BENCHMARK(BM_SpinAndPatrolSequences)->Arg(0)->Arg(1)->Iterations(FRAMES * 10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
