// The road stretch as the level uses it, and a level from its file. Targets: a 2 km road with
// 40 corners generated and meshed by its GroupPath in 2 ms or less; one position plus one
// orientation lookup in world space in 100 ns or less; the largest level read from its file,
// copied into a scene and initialised in 5 ms or less.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/SkinModels.h"
#include "art/ElementTemplates.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/headless/HeadlessBackend.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using RoadCreator::GroupPath;

// Segments of equal length zigzagging 25 degrees either side of +z: `corners` corners over
// `length` metres, starting at the local origin like a designer's road.
std::vector<Vec3> ZigzagCorners(float length, int corners) {
    const int segments = corners + 1;
    const float segment = length / static_cast<float>(segments);
    const float heading = 25.0f * engine::DEG2_RAD;
    std::vector<Vec3> points{{0, 0, 0}};
    for (int i = 0; i < segments; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        points.push_back(points.back() +
                         Vec3{side * std::sin(heading) * segment, 0, std::cos(heading) * segment});
    }
    return points;
}

// A road object placed and turned somewhere in the world, as a level would have it.
std::unique_ptr<GameObject> RoadObject(float length, int corners) {
    auto object = GameObject::CreateTemplate("Road");
    object->GetTransform().SetPositionAndRotation({12, 0, 340}, engine::Quat::Euler(0, 30, 0));
    object->AddComponent<GroupPath>()->points = ZigzagCorners(length, corners);
    return object;
}

// CalculateEvenlySpacedPoints, the frame pass and the mesh, as the road's Init runs them.
void BM_GroupPathCreateRoad(benchmark::State& state) {
    const auto object = RoadObject(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    GroupPath* road = object->GetComponent<GroupPath>();
    for (auto _ : state) {
        road->CreateRoad();
        benchmark::DoNotOptimize(road->RoadMeshData());
    }
    state.counters["samples"] = static_cast<double>(road->EvenlySpacedPoints().size());
}
BENCHMARK(BM_GroupPathCreateRoad)->Args({2000, 40})->Unit(benchmark::kMillisecond);

// One GetPointAtTime and one GetDirectionAtTime at a part time that moves every iteration.
void BM_GroupPathLookups(benchmark::State& state) {
    const auto object = RoadObject(2000.0f, 40);
    GroupPath* road = object->GetComponent<GroupPath>();
    road->CreateRoad();
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(road->GetPointAtTime(t));
        benchmark::DoNotOptimize(road->GetDirectionAtTime(t));
        t += 0.000123f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_GroupPathLookups)->Unit(benchmark::kNanosecond);

// The level number with the largest file among the levels of the resource store.
int LargestLevel() {
    int largest = 0;
    std::uintmax_t largestSize = 0;
    for (int n : LevelLoader::LevelNumbers()) {
        const auto file = engine::AssetFiles::Find(LevelLoader::AssetName(n), {".json"});
        std::error_code ec;
        const std::uintmax_t size = file ? std::filesystem::file_size(*file, ec) : 0;
        if (size > largestSize) {
            largest = n;
            largestSize = size;
        }
    }
    return largest;
}

// The run's set-up of a level whose file has not been read yet: the file read and placed, the
// template copied into the scene, the level initialised (roads built, elements placed). The
// templates of the element and scenery kinds are built on the first load of the process and
// kept, as in the game; the tear-down after each set-up is not timed.
void BM_LoadAndInitLargestLevel(benchmark::State& state) {
    // The designed levels when there are some, else the test levels.
    engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
    if (LevelLoader::LevelNumbers().empty())
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ROOT "/tests/assets"});
    const int level = LargestLevel();
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    // The kinds the game registers: skins and scenery, then the elements.
    SkinModels::Register();
    ElementTemplates::Register();
    engine::SceneManager::CreateScene("Bench");
    for (auto _ : state) {
        LevelLoader::ClearCache();
        const std::shared_ptr<const GameObject> tree = LevelLoader::Load(level);
        if (!tree) {
            state.SkipWithError("the level does not load");
            break;
        }
        GameObject* copy = engine::Instantiate(*tree, nullptr);
        copy->GetComponent<Level>()->Init();
        benchmark::DoNotOptimize(copy->GetComponent<Level>()->Length());
        // Tearing the copy down is not part of setting a level up.
        state.PauseTiming();
        engine::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetLabel(LevelLoader::AssetName(level));
}
BENCHMARK(BM_LoadAndInitLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
