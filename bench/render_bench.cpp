// Drawing a frame of a game-like scene of about 300 objects through the real backend, with
// Mesa's software renderer at 540 x 960 (under a private Xvfb when no display is set).
// Targets: at most 150 draw calls thanks to instancing, and no heap allocation per frame
// once steady (the allocs_per_frame counter). Without any display the benchmark is skipped
// with the reason. And one of the menu's character pictures drawn on the CPU.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "art/baby/ArtCharacters.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/VirtualDisplay.h"

namespace {

using namespace engine;

constexpr int WARM_UP_FRAMES = 10;

// Spins its object, as gems do: every spinning object's world matrix changes each frame.
class Spin : public ComponentT<Spin> {
public:
    void Update() override {
        angle += 2.0f;
        GetTransform().SetLocalRotation(Quat::Euler(0, angle, 0));
    }

private:
    float angle = 0;
};

std::shared_ptr<Material> Colour(Rgba c, bool unlit = false) {
    auto m = std::make_shared<Material>(c);
    m->unlit = unlit;
    return m;
}

template <class R = MeshRenderer>
R* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position,
         Vec3 scale = Vec3::One()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetLocalScale(scale);
    R* r = nullptr;
    if constexpr (std::is_same_v<R, SkinnedMeshRenderer>) {
        r = go->AddComponent<R>();
        r->sharedMesh = mesh;
    } else {
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        r = go->AddComponent<R>();
    }
    r->SetSharedMaterial(material);
    return r;
}

// A body mesh with one blend shape, as a baby's.
std::shared_ptr<Mesh> Body() {
    auto m = Primitives::Capsule(0.25f, 0.9f, 16);
    std::vector<Vec3> fat;
    for (const Vec3& v : m->Vertices()) fat.push_back(Vec3(v.x, 0, v.z) * 0.4f);
    m->AddBlendShape("Fat", fat);
    return m;
}

// 40 road slabs and 80 walls, 60 spinning gems, 40 obstacles, 40 towers, 20 babies of
// three parts (five of them heavier, so their meshes are deformed), 10 labels, a confetti
// burst: 300 renderers.
void BuildScene() {
    RenderSettings& s = RenderSettings::Get();
    s.fog = true;
    s.fogStartDistance = 80;
    s.fogEndDistance = 150;
    s.fogColor = s.skyHorizonColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->isMain = true;
    cam->GetTransform().SetPositionAndRotation({0, 6, -8}, Quat::Euler(30, 0, 0));

    const auto box = Primitives::Box();
    const auto gem = Primitives::Sphere(0.3f, 12);
    const auto tower = Primitives::Cylinder(1.5f, 1.0f, 16);
    const auto road = Colour({0.9f, 0.9f, 0.92f, 1}), wall = Colour({0.45f, 0.47f, 0.6f, 1});
    const auto gemColour = Colour({0.3f, 0.9f, 1.0f, 1}, true), block = Colour({0.3f, 0.3f, 0.4f, 1});
    const auto towerColour = Colour({0.35f, 0.55f, 0.95f, 1});
    for (int i = 0; i < 40; ++i) {
        const float z = float(i) * 4.0f;
        Place("road", box, road, {0, -0.25f, z}, {6, 0.5f, 4});
        Place("wall", box, wall, {-3.2f, 0.2f, z}, {0.4f, 0.9f, 4});
        Place("wall", box, wall, {3.2f, 0.2f, z}, {0.4f, 0.9f, 4});
        Place("tower", tower, towerColour, {(i % 2 ? 12.0f : -12.0f), 0, z * 1.5f},
              {1, 10.0f + float(i % 5) * 4, 1});
        Place("block", box, block, {float(i % 5) - 2.0f, 0.5f, 8.0f + z * 1.2f});
    }
    for (int i = 0; i < 60; ++i) {
        auto* r = Place("gem", gem, gemColour, {float(i % 3) - 1.0f, 0.6f, 5.0f + float(i) * 1.5f});
        r->GetGameObject()->AddComponent<Spin>();
    }
    const auto body = Body();
    const auto head = Primitives::Sphere(0.3f, 16);
    for (int i = 0; i < 20; ++i) {
        const Vec3 at{std::sin(float(i) * 0.5f) * 1.5f, 0.45f, 2.0f - float(i) * 0.8f + 6.0f};
        auto* b = Place<SkinnedMeshRenderer>("body", body, Colour({1, 0.6f, 0.7f, 1}), at);
        if (i % 4 == 0) b->SetBlendShapeWeight(0, 60.0f);
        Place<SkinnedMeshRenderer>("dress", body, Colour({0.9f, 0.3f, 0.5f, 1}), at + Vec3(0, -0.1f, 0),
                                   {1.2f, 0.5f, 1.2f});
        Place("head", head, Colour({1, 0.85f, 0.75f, 1}), at + Vec3(0, 0.65f, 0));
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("label");
        go->GetTransform().SetPositionAndRotation({0, 2.5f, 10.0f + float(i) * 10},
                                                  cam->GetTransform().Rotation());
        go->AddComponent<TextMesh>()->text = "X" + std::to_string(i + 1);
    }
    GameObject* fx = GameObject::Create("confetti");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->burstCount = 40;
    ps->maxParticles = 200;
    ps->palette = {Rgba(1, 0.3f, 0.3f, 1), Rgba(1, 0.9f, 0.2f, 1), Rgba(0.3f, 0.8f, 1, 1)};
    fx->GetTransform().SetPosition({0, 2, 12});
    fx->SetActive(true);
}

void BM_DrawGameScene(benchmark::State& state) {
    VirtualDisplay display;
    if (!display.Ready()) {
        state.SkipWithError(("no display: " + display.Reason()).c_str());
        return;
    }
    // The measure is of the software renderer, as on a CI machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Log::SetStderrLevel(LogLevel::Warning);
    SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        state.SkipWithError(("no OpenGL 3.3 window: " + error).c_str());
        return;
    }
    Engine engine(std::move(backend));
    engine.SetFixedStep(1.0f / 60.0f);
    SceneManager::CreateScene("Bench");
    BuildScene();
    engine.RunFrames(WARM_UP_FRAMES);

    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t before = engine::allocation::Count();
        engine.Step();
        allocations += engine::allocation::Count() - before;
        ++frames;
    }
    const RenderStats& stats = RenderWorld::Get().stats;
    state.counters["renderers"] = double(RenderWorld::Get().renderers.Items().size());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = double(stats.triangles);
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    // BABYRUN_BENCH_SHOT=<file.png> keeps a picture of the measured scene.
    if (const char* shot = std::getenv("BABYRUN_BENCH_SHOT")) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        auto& sdl = static_cast<SdlBackend&>(engine.GetBackend());
        if (sdl.CaptureFrame(rgba, w, h)) SdlBackend::WritePng(shot, rgba, w, h);
    }
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One of the menu's character pictures drawn on the CPU, as the game draws the nine on a
// thread of their own while it starts.
void BM_CharacterPicture(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Log::SetStderrLevel(LogLevel::Warning);
    int character = 0;
    for (auto _ : state) {
        std::vector<uint8_t> picture = ArtCharacters::Picture(character);
        benchmark::DoNotOptimize(picture.data());
        character = (character + 1) % ArtCharacters::COUNT;
    }
    state.counters["pictures"] = ArtCharacters::COUNT;
}
BENCHMARK(BM_CharacterPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
