#pragma once
// The game scene on the headless engine, set up on a level given as text (or loaded by
// number from a folder of level files written for the test), with the managers fresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "foundation/CoolPool.h"
#include "foundation/EventManager.h"
#include "foundation/SceneMaster.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "profile/SoundManager.h"
#include "run/Gameplay.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "skins/AssetManager.h"
#include "support/EngineFixture.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace run_test {

// A level of straight road parts, one per entry: its length in metres and its speed.
struct PartSpec {
    float length;
    float speed;
};

inline std::string LevelText(const std::vector<PartSpec>& parts, int snakeLength = 3) {
    // Built in a stream: g++ 12 at -O2 mistakes the equivalent string sums for an overlapping
    // copy (-Wrestrict).
    std::ostringstream text;
    text << R"({ "format": 1, "theme": "PurpleCity", "snakeLength": )" << snakeLength << R"(, "parts": [)";
    for (size_t i = 0; i < parts.size(); ++i) {
        text << (i ? "," : "") << R"({ "kind": "GroupPath", "fields": { "speed": )" << parts[i].speed
             << R"(, "points": [[0, 0, 0], [0, 0, )" << parts[i].length << "]] } }";
    }
    text << "] }";
    return text.str();
}

class RunFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        ResetManagers();
        EngineFixture::SetUp();
        LevelLoader::ClearCache();
        RegisterScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefabs::Clear();
        LevelLoader::ClearCache();
        ResetManagers();
    }

    static void ResetManagers() {
        CoolPool::ResetForTests();
        EventManager::ResetForTests();
        SceneMaster::ResetForTests();
        Profile::ResetForTests();
        SoundManager::ResetForTests();
        AssetManager::ResetForTests();
        Ads::ResetForTests();
        Analytics::ResetForTests();
    }

    // Loads the game scene; with a level text, that level is the scene's designer level (a
    // test level placed in the scene). The run sets up in the first frame, stepped here.
    Gameplay& StartRun(const std::string& levelText = "") {
        engine::SceneManager::LoadScene("Gameplay");
        Gameplay* game = Gameplay::Instance;
        if (!game) throw std::runtime_error("the game scene has no run controller");
        if (!levelText.empty()) {
            std::string error;
            designedLevel = LevelLoader::FromText(levelText, "test level", "TestLevel", error);
            if (!designedLevel) throw std::runtime_error(error);
            game->level = designedLevel->GetComponent<Level>();
        }
        Step();
        return *game;
    }

    // Taps the screen (outside the interface) for one frame: the home screen starts the run.
    void Tap() {
        backend->SetPointer(true, {270.0f, 300.0f});
        Step();
        backend->ReleasePointer();
        Step();
    }

    // Level files "Levels/Level<n>.json" in a folder of their own, which becomes the only
    // asset root; `broken` numbers get text that is not a level.
    void UseLevelFiles(const std::vector<int>& numbers, const std::vector<int>& broken = {}) {
        levelRoot = dataDir / "assets";
        std::filesystem::create_directories(levelRoot / "Levels");
        for (int n : numbers) {
            const bool bad = std::find(broken.begin(), broken.end(), n) != broken.end();
            engine::FileIO::WriteFileAtomic(
                levelRoot / "Levels" / ("Level" + std::to_string(n) + ".json"),
                bad ? std::string(R"({ "format": 1, "parts": [ { "kind": "Nope" } ] })")
                    : LevelText({{100.0f, 10.0f}}));
        }
        engine::AssetFiles::SetRoots({levelRoot});
        LevelLoader::ClearCache();
    }

    static Profile& TheProfile() { return *Profile::Instance(); }

    // The name of the level the run set up ("Level3"), or "" without one.
    static std::string LevelName(const Gameplay& game) {
        return game.Level() ? game.Level()->GetGameObject()->Name() : "";
    }

    // Whether a scene with that name is loaded now.
    static bool SceneLoaded(const std::string& name) {
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            if (engine::SceneManager::GetSceneAt(i)->Name() == name) return true;
        return false;
    }

    // The error lines logged so far, one per line (for failure messages and searches).
    std::string Errors() const {
        std::string text;
        for (const engine::LogLine& line : log->Lines())
            if (line.level == engine::LogLevel::Error) text += line.text + "\n";
        return text;
    }

    std::unique_ptr<engine::GameObject> designedLevel;
    std::filesystem::path levelRoot;
};

} // namespace run_test
