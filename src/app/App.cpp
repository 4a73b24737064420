#include "app/App.h"

#include <iostream>
#include <memory>

#include "app/SceneList.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "track/LevelCheck.h"

namespace {

// --check-levels: every level of the asset folder read and initialised on the headless backend.
int CheckLevels() {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    return LevelCheck::Run(std::cout, std::cerr);
}

}  // namespace

int RunApp(const CommandLine& cl) {
    if (!cl.dataDir.empty()) engine::DataFolder::SetOverride(cl.dataDir);
    if (!cl.assetsDir.empty()) engine::AssetFiles::SetRoots({cl.assetsDir});
    if (cl.seed) engine::Random::Seed(*cl.seed);
    if (cl.checkLevels) return CheckLevels();

    // The window comes with the real backend; until then the game runs headless.
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    engine.SetFixedStep(1.0f / 60.0f);
    RegisterScenes();
    engine::SceneManager::LoadScene(SceneName(0));
    engine.RunFrames(cl.frames.value_or(600));
    engine.Quit();
    return engine.ExitCode();
}
