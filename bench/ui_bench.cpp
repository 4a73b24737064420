// The interface each frame: presses, layout and the draw list of a busy screen (the result
// screen over the HUD: 40 panels and buttons with shadows, 40 icons, 40 outlined labels, nested
// groups). Targets: the frame's interface work in 0.3 ms or less and no allocation once steady
// (allocs_per_frame); laying out a 20-character label in 2 us or less.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiText.h"

namespace {

using namespace engine;

constexpr int WARM_UP_FRAMES = 5;

void BuildBusyScreen() {
    Canvas* hud = UiFactory::CreateCanvas("Hud", 0);
    Canvas* result = UiFactory::CreateCanvas("Result", 10);
    for (Canvas* canvas : {hud, result}) {
        GameObject* panel = UiFactory::CreateStretched("Panel", canvas->GetGameObject(), 40)->GetGameObject();
        panel->AddComponent<CanvasGroup>()->alpha = 0.95f;
        GameObject* inner = UiFactory::CreateStretched("Inner", panel, 20)->GetGameObject();
        inner->AddComponent<CanvasGroup>();
        for (int i = 0; i < 10; ++i) {
            const float y = 800.0f - float(i) * 170.0f;
            UiFactory::CreateImage("Row", inner, UiShape::RoundedRectangle, Rgba(1, 1, 1, 0.9f), {0, y},
                                   {900, 150})
                ->shadow = true;
            UiFactory::CreateIcon("Gem", inner, "gem", {-380, y}, {100, 100});
            UiFactory::CreateIcon("Key", inner, "key", {380, y}, {100, 100});
            UiText* label = UiFactory::CreateText("Count", inner, "1234 gems x5", 56, {0, y}, {600, 120});
            label->outline = true;
            UiFactory::CreateButton("Collect", inner, "COLLECT", Rgba(0.2f, 0.8f, 0.3f), {200, y}, {260, 90},
                                    [] {});
        }
    }
}

void BM_InterfaceFrame(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    engine.SetFixedStep(0.02f);
    SceneManager::CreateScene("Bench");
    BuildBusyScreen();
    auto* backend = static_cast<HeadlessBackend*>(&engine.GetBackend());
    backend->SetPointer(true, {270, 480}); // a button held down: the pressed look is drawn too
    engine.RunFrames(WARM_UP_FRAMES);
    UiLayer& layer = UiLayer::Get();
    const int64_t before = engine::allocation::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        layer.OnFrameStep();
        layer.Build();
        benchmark::DoNotOptimize(layer.DrawList().vertices.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(engine::allocation::Count() - before) / double(frames);
    state.counters["vertices"] = double(layer.DrawList().vertices.size());
    state.counters["batches"] = double(layer.DrawList().batches.size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_LayoutLabel(benchmark::State& state) {
    const FontAtlas& font = FontAtlas::Shared();
    std::vector<GlyphQuad> quads;
    quads.reserve(64);
    for (auto _ : state) {
        quads.clear();
        font.Layout("LEVEL 12  1234 GEMS!", 64, TextAlign::Center, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
