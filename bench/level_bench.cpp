// The whole engine frame while the bot plays a shipped level on the headless engine: input (the
// bot's decision), lifecycle calls, the run, routines, tweens, animators and the interface,
// everything but the drawing. One iteration is one whole run of the level, from the tap on the
// home screen to its end; the set-up before the tap is not timed. Targets on every level, and
// so on the densest one: 40 µs or less per frame (frame_us), and no heap allocation in any
// frame of the run, contact frames included (allocs_max, the most one frame allocated, and
// allocating_frames, the frames that allocated at all, both 0). The frame in which the run
// ends is counted apart (end_frame_allocs): it records the result, saves the profile and asks
// for the result screen's scene, the way out of the run as the set-up is the way in.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ScratchDataFolder.h"
#include "app/SceneList.h"
#include "bot/Bot.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"

namespace {

constexpr int SHIPPED_LEVELS = 10;
// Longest the set-up and the tap may take before the run plays, and a run itself, in frames.
constexpr int SET_UP_FRAMES = 600;
constexpr int RUN_FRAMES = 240 * 60;
constexpr int SETTLE_FRAMES = 5;
// The random seed of every run, as the game's --seed.
constexpr std::uint32_t RUN_SEED = 0;

// The game's scenes on the headless engine, a private data folder, the bot at the controls.
// One for the whole program, as in the game: its managers are single instances.
struct BotGame {
    BotGame() : engine(std::make_unique<engine::HeadlessBackend>()), bot(Bot::Mode::Steer) {
        engine::Log::SetStderrLevel(engine::LogLevel::Off);
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        engine.SetFixedStep(1.0f / 60.0f);
        // As the game's own headless mode: nothing inspects the sounds played, so none is kept.
        static_cast<engine::HeadlessBackend&>(engine.GetBackend()).KeepRecords(false);
        RegisterScenes();
        // The first load makes the profile (it reads the save then).
        engine::SceneManager::LoadScene(SceneName(0));
        engine.Step();
        bot.Attach(engine);
    }
    ~BotGame() { Bot::Detach(engine); }

    // Loads the game scene on `level` and steps until the bot's tap has started the run.
    bool StartRun(int level) {
        // The screens that follow a run ask for their scenes a frame or two after it ends.
        engine.RunFrames(SETTLE_FRAMES);
        if (Profile* profile = Profile::Instance()) profile->SetLevel(level);
        // The level's own chance (a patrol's phase, where the balloons stand) is drawn from the
        // game's one random stream, which every run before this one has moved on: seeded here,
        // a level plays the same way whatever ran before it in this program.
        engine::Random::Seed(RUN_SEED);
        engine::SceneManager::LoadScene(SceneName(0));
        for (int i = 0; i < SET_UP_FRAMES; ++i) {
            engine.Step();
            if (Playing()) return true;
        }
        return false;
    }

    static bool Playing() { return Gameplay::Instance && Gameplay::Instance->IsPlaying(); }

    // Before the engine: set before it starts, removed after it has gone.
    ScratchDataFolder dataFolder{"babyrun-level-bench"};
    engine::Engine engine;
    Bot bot;
};

BotGame& Game() {
    static BotGame game;
    return game;
}

void BM_EngineFrameWhileTheBotPlays(benchmark::State& state) {
    const int level = int(state.range(0));
    BotGame& game = Game();
    int64_t frames = 0, allocating = 0, allocations = 0, most = 0, atTheEnd = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = game.StartRun(level);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the bot's tap did not start the run");
            return;
        }
        for (int i = 0; i < RUN_FRAMES && BotGame::Playing(); ++i) {
            const int64_t before = engine::allocation::Count();
            const auto start = std::chrono::steady_clock::now();
            game.engine.Step();
            spent += std::chrono::steady_clock::now() - start;
            const int64_t allocated = engine::allocation::Count() - before;
            ++frames;
            if (!BotGame::Playing()) {
                atTheEnd = std::max(atTheEnd, allocated);
                continue;
            }
            allocations += allocated;
            allocating += allocated > 0;
            most = std::max(most, allocated);
        }
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["frame_us"] =
        frames ? std::chrono::duration<double, std::micro>(spent).count() / double(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["allocs_max"] = double(most);
    state.counters["allocating_frames"] = double(allocating) / double(state.iterations());
    state.counters["end_frame_allocs"] = double(atTheEnd);
}
BENCHMARK(BM_EngineFrameWhileTheBotPlays)
    ->DenseRange(1, SHIPPED_LEVELS)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
