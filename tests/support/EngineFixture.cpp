/*
 * Gives a test its own data folder, a fixed random seed, a captured log and a headless engine.
 * SetUp resets process-wide state before it creates the engine, and TearDown resets it again once
 * the engine is gone. The engine owns the backend, so the raw pointer kept for tests is valid only
 * while the engine lives.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <string>

#include "foundation/SingletonResets.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "services/Utils.h"
#include "track/LevelLoader.h"

namespace testing_support {

void ResetGameState() {
    ResetAllSingletonsForTests();
    Utils::ResetForTests();
    LevelLoader::ClearCache();
    engine::Prefabs::Clear();
}

std::filesystem::path MakeTempDir(const char* prefix) {
    // The process id separates test processes that run in parallel, and the counter separates
    // calls within one process, as in babyrun-test-4242-0.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void EngineFixture::SetUp() {
    dataDir = MakeTempDir("babyrun-test");
    engine::DataFolder::SetOverride(dataDir);
    engine::Settings::Reset();
    engine::AssetFiles::SetRoots({BABYRUN_TEST_ASSETS, BABYRUN_SOURCE_ASSETS});
    engine::Random::Seed(12345);
    // Every test starts as the process does.
    ResetGameState();
    log = std::make_unique<engine::LogCapture>(engine::LogCapture::Stderr::Mute);
    auto b = std::make_unique<engine::HeadlessBackend>();
    backend = b.get();
    engine = std::make_unique<engine::Engine>(std::move(b));
    engine->SetFixedStep(STEP);
    scene = engine::SceneManager::CreateScene("Test");
}

void EngineFixture::TearDown() {
    engine.reset();
    ResetGameState();
    log.reset();
    engine::Settings::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::RunSeconds(float seconds) {
    // The small subtraction absorbs float error: 0.3 s stays 15 frames even if the division gives
    // 15.00001, while 0.05 s (2.5 frames) still rounds up to 3.
    const int frames = int(std::ceil(seconds / STEP - 1e-4f));
    Step(frames);
}

} // namespace testing_support
