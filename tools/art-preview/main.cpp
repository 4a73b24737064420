// art-preview: builds a small scene of the game's art under the window backend and writes
// one frame of it as a PNG, so the look can be checked without playing.
//
//   art-preview babies  out.png   the five skins facing the camera, each in another state
//   art-preview chain   out.png   a chain of babies running away from the game camera
//
// Uses DISPLAY, or starts a private Xvfb for the run; the window is 540 x 960 unless
// --size W H follows.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtPreviewScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/VirtualDisplay.h"

namespace {

int Usage() {
    std::cerr << "usage: art-preview <" << ArtPreviewScenes::Names()
              << "> out.png [--size W H] [--frames N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    engine::SdlBackendOptions options;
    options.audio = false;
    options.vsync = false;
    int frames = 30;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 2 < args.size()) {
            options.width = std::stoi(args[i + 1]);
            options.height = std::stoi(args[i + 2]);
            i += 2;
        } else if (args[i] == "--frames" && i + 1 < args.size()) {
            frames = std::stoi(args[++i]);
        } else {
            return Usage();
        }
    }
    const engine::VirtualDisplay display(options.width, options.height);
    if (!display.Ready()) {
        std::cerr << "art-preview: no display: " << display.Reason() << "\n";
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::SdlBackend> window = engine::SdlBackend::Create(options, error);
    if (!window) {
        std::cerr << "art-preview: no window: " << error << "\n";
        return 1;
    }
    engine::SdlBackend* backend = window.get();
    engine::Engine engine(std::move(window));
    engine.SetFixedStep(1.0f / 60.0f);
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Preview"));
    if (!ArtPreviewScenes::Build(args[0])) return Usage();
    engine.RunFrames(frames);

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend->CaptureFrame(rgba, w, h) || !engine::SdlBackend::WritePng(args[1], rgba, w, h)) {
        std::cerr << "art-preview: could not write " << args[1] << "\n";
        return 1;
    }
    const engine::RenderStats& stats = engine::RenderWorld::Get().stats;
    std::cout << "art-preview: " << args[1] << " (" << w << "x" << h << ", " << frames
              << " frames): " << stats.drawCalls << " draw calls, " << stats.instances << " instances, "
              << stats.triangles << " triangles\n";
    engine.Quit();
    return 0;
}
