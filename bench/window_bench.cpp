// What a window costs the machine while it plays and while it is hidden: each iteration is one
// frame of the real backend (the step, the draw and the wait for the next frame), timed in real
// time, with the CPU time of the whole process (the software renderer's threads included).
// Targets: a shown window paces itself to about 60 frames a second (frame_hz), and a hidden
// one waits on events instead of spinning (cpu_share, the cores kept busy, near zero).
// Runs under a private Xvfb when no display is set; skipped with the reason without one.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace {

using namespace engine;

constexpr int SETTLE_FRAMES = 10;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A road of boxes under a camera and a label on the interface: enough for the draw to cost.
void BuildScene() {
    SceneManager::CreateScene("Bench");
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform().SetPositionAndRotation({0, 4, -8}, Quat::Euler(25, 0, 0));
    auto material = std::make_shared<Material>(Rgba(0.9f, 0.5f, 0.2f, 1));
    for (int i = 0; i < 40; ++i) {
        GameObject* box = GameObject::Create("box");
        box->GetTransform().SetPosition({float(i % 4) - 1.5f, 0, float(i / 4) * 2.0f});
        box->AddComponent<MeshFilter>()->sharedMesh = Primitives::Box();
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    UiFactory::CreateText("level", canvas->GetGameObject(), "LEVEL 12", 96, {0, 700}, {800, 160});
}

void BM_WindowFrame(benchmark::State& state) {
    const bool hidden = state.range(0) != 0;
    VirtualDisplay display;
    if (!display.Ready()) {
        state.SkipWithError(("no display: " + display.Reason()).c_str());
        return;
    }
    Log::SetStderrLevel(LogLevel::Warning);
    SdlBackendOptions options;
    options.audio = false;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        state.SkipWithError(("no OpenGL 3.3 window: " + error).c_str());
        return;
    }
    Engine engine(std::move(backend));
    BuildScene();
    if (hidden) SDL_HideWindow(SDL_GL_GetCurrentWindow());
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        engine.Step();
        engine.GetBackend().WaitForNextFrame();
    }
    if (hidden != static_cast<SdlBackend&>(engine.GetBackend()).Hidden()) {
        state.SkipWithError("the window system did not hide the window");
        return;
    }

    const double cpuBefore = ProcessCpuSeconds();
    const auto realBefore = SDL_GetPerformanceCounter();
    for (auto _ : state) {
        engine.Step();
        engine.GetBackend().WaitForNextFrame();
    }
    const double real =
        double(SDL_GetPerformanceCounter() - realBefore) / double(SDL_GetPerformanceFrequency());
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    state.counters["frame_hz"] = real > 0 ? double(state.iterations()) / real : 0.0;
    state.counters["cpu_share"] = real > 0 ? cpu / real : 0.0;
}
BENCHMARK(BM_WindowFrame)
    ->ArgName("hidden")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
