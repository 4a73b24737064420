// Road generation runs once per group path when a level starts; the lookups run several
// times per frame (the level, every baby of the snake). Targets: a 2 km road with 40 corners
// sampled, framed and meshed in 2 ms or less; one position plus one orientation lookup in
// 100 ns or less. The 500 m road with 10 corners is the size of a long level's road part.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "track/road/RoadLookup.h"
#include "track/road/RoadMesh.h"
#include "track/road/RoadSampler.h"

namespace {

using engine::Vec3;
using RoadCreator::RoadLookup;
using RoadCreator::RoadMesh;
using RoadCreator::RoadSampler;
using RoadCreator::RoadSamples;

constexpr float TURN = 0.2f;
constexpr float HALF_WIDTH = 3.0f;
constexpr float THICKNESS = 5.0f;

// Segments of equal length zigzagging 25 degrees either side of +z, gently up and down:
// `corners` corners over `length` metres, starting at the local origin like a group path.
std::vector<Vec3> ZigzagCorners(float length, int corners) {
    const int SEGMENTS = corners + 1;
    const float segment = length / static_cast<float>(SEGMENTS);
    const float heading = 25.0f * engine::DEG2_RAD;
    std::vector<Vec3> points{{0, 0, 0}};
    for (int i = 0; i < SEGMENTS; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const Vec3 step{side * std::sin(heading) * segment, (i % 4 < 2) ? 1.0f : -1.0f,
                        std::cos(heading) * segment};
        points.push_back(points.back() + step);
    }
    return points;
}

// What a group path does when its level starts: samples, frame pass and mesh.
void BM_BuildRoad(benchmark::State& state) {
    const std::vector<Vec3> corners =
        ZigzagCorners(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t samples = 0;
    for (auto _ : state) {
        const std::optional<RoadSamples> road = RoadSampler::Generate(corners, TURN);
        std::vector<Vec3> normals;
        engine::Mesh mesh = RoadMesh::Build(road->evenlySpacedPoints, HALF_WIDTH, THICKNESS, normals);
        benchmark::DoNotOptimize(mesh);
        samples = road->evenlySpacedPoints.size();
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_BuildRoad)->Args({2000, 40})->Args({500, 10})->Unit(benchmark::kMillisecond);

// The two halves of BM_BuildRoad on their own.
void BM_SampleRoad(benchmark::State& state) {
    const std::vector<Vec3> corners =
        ZigzagCorners(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(RoadSampler::Generate(corners, TURN));
}
BENCHMARK(BM_SampleRoad)->Args({2000, 40})->Args({500, 10})->Unit(benchmark::kMillisecond);

void BM_MeshRoad(benchmark::State& state) {
    const RoadSamples road = *RoadSampler::Generate(
        ZigzagCorners(static_cast<float>(state.range(0)), static_cast<int>(state.range(1))), TURN);
    for (auto _ : state) {
        std::vector<Vec3> normals;
        benchmark::DoNotOptimize(RoadMesh::Build(road.evenlySpacedPoints, HALF_WIDTH, THICKNESS, normals));
    }
}
BENCHMARK(BM_MeshRoad)->Args({2000, 40})->Args({500, 10})->Unit(benchmark::kMillisecond);

// One position and one orientation lookup at a part time that moves on every iteration.
void BM_LookupAtTime(benchmark::State& state) {
    const RoadSamples road = *RoadSampler::Generate(ZigzagCorners(2000.0f, 40), TURN);
    std::vector<Vec3> normals;
    RoadMesh::Build(road.evenlySpacedPoints, HALF_WIDTH, THICKNESS, normals);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoadLookup::PointAtTime(road.evenlySpacedPoints, t));
        benchmark::DoNotOptimize(RoadLookup::DirectionAtTime(road.tangents, normals, t));
        t += 0.0007321f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_LookupAtTime);

} // namespace

BENCHMARK_MAIN();
