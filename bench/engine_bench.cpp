// One engine frame with the game's typical load. Targets: 10,000 objects in a four-level
// hierarchy, every one moving a little in its Update, plus a reading of every world position,
// in 1 ms or less; 1,000 live position tweens stepped with a frame well under 0.5 ms. Both
// frames allocate nothing once steady (the allocs_per_frame counter).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

// Frame time of the fixed step, as the tests and bots run.
constexpr float STEP = 0.02f;
// Frames run before measuring, so that every scratch list has grown to its steady size.
constexpr int WARM_UP_FRAMES = 5;

// Sways its object's local position back and forth by a millimetre every frame, so that the
// world transforms of it and everything below it must be derived again.
class Sway : public engine::ComponentT<Sway> {
public:
    void Update() override {
        engine::Transform& t = GetTransform();
        Vec3 p = t.LocalPosition();
        p.x += step;
        step = -step;
        t.SetLocalPosition(p);
    }

private:
    float step = 0.001f;
};

// A headless engine with one empty scene and the fixed step.
std::unique_ptr<Engine> MakeEngine() {
    auto engine = std::make_unique<Engine>(std::make_unique<engine::HeadlessBackend>());
    engine->SetFixedStep(STEP);
    engine::SceneManager::CreateScene("Bench");
    return engine;
}

// Adds `count` children to `parent` (a root when null), each with a Sway, spaced out a little.
void AddLevel(GameObject* parent, int count, std::vector<GameObject*>& all, std::vector<GameObject*>& level) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("node", parent);
        go->GetTransform().SetLocalPosition({float(i), 0.5f, 0.25f * float(i)});
        go->AddComponent<Sway>();
        all.push_back(go);
        level.push_back(go);
    }
}

// Runs the timed frames and reports the heap allocations per frame.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame frame) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
    const int64_t before = engine::allocation::Count();
    for (auto _ : state) frame();
    const int64_t allocations = engine::allocation::Count() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

void BM_FrameOf10000ObjectsInFourLevels(benchmark::State& state) {
    auto engine = MakeEngine();
    // 10 roots, 9 children each, then 10 and 10: 10 + 90 + 900 + 9,000 = 10,000 objects.
    std::vector<GameObject*> all;
    std::vector<GameObject*> level;
    AddLevel(nullptr, 10, all, level);
    for (const int fanOut : {9, 10, 10}) {
        std::vector<GameObject*> parents;
        parents.swap(level);
        for (GameObject* parent : parents) AddLevel(parent, fanOut, all, level);
    }
    MeasureFrames(state, [&] {
        engine->Step();
        Vec3 sum;
        for (const GameObject* go : all) sum += go->GetTransform().Position();
        benchmark::DoNotOptimize(sum);
    });
    state.counters["objects"] = double(all.size());
}
BENCHMARK(BM_FrameOf10000ObjectsInFourLevels)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000LivePositionTweens(benchmark::State& state) {
    auto engine = MakeEngine();
    constexpr int TWEENS = 1000;
    // Long enough that none ends however many frames the benchmark runs.
    constexpr float DURATION = 1e7f;
    for (int i = 0; i < TWEENS; ++i) {
        GameObject* go = GameObject::Create("tweened");
        go->GetTransform().SetPosition({float(i), 0, 0});
        engine::Tween::Move(go, {float(i), 10, 1000}, DURATION);
    }
    MeasureFrames(state, [&] { engine->Step(); });
    state.counters["tweens"] = double(engine::Tweens::ActiveCount());
}
BENCHMARK(BM_FrameOf1000LivePositionTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
