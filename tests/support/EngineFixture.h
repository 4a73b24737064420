#pragma once
// A headless engine for one test: fixed time step, an empty active scene, a private data
// folder, and the log captured (muted on stderr).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/headless/HeadlessBackend.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    // Frame time used by Step(); 0.02 s keeps the arithmetic of worked examples exact-ish.
    static constexpr float STEP = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // Runs n frames.
    void Step(int n = 1) { engine->RunFrames(n); }
    // Runs frames until `seconds` of real time have passed.
    void RunSeconds(float seconds);

    // A new object in the test scene.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::LogCapture> log;
    engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};

// What outlives one test in a process, put back as the process starts: no manager instance
// (every Singleton), the share plug-in not set up, no cached level, no registered template.
// Every EngineFixture test starts and ends with it; a test that restarts the game calls it.
void ResetGameState();

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const char* prefix);

} // namespace testing_support
