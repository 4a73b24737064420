#pragma once
// The game scene on the headless engine with the real element templates, set up on a level
// written for the test (a text, or a file of tests/assets/Levels), plus what the element tests
// look at: the snake, the baby that takes a hit, sounds, haptics, error lines, and a steering
// script that holds the head on a lane.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/FieldJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/EngineFixture.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace elements_test {

using engine::GameObject;
using engine::Vec3;

// A level of one straight road along +z, `length` metres at `speed`, with the element nodes
// given (JSON objects of the level format, comma-separated) and the snake's start length.
inline std::string RoadLevel(int snakeLength, const std::string& elements = "", float length = 200.0f,
                             float speed = 10.0f) {
    return R"({ "format": 1, "snakeLength": )" + std::to_string(snakeLength) +
           R"(, "theme": "BlueCity", "parts": [ { "kind": "GroupPath", "fields": { "speed": )" +
           std::to_string(speed) + R"(, "points": [[0, 0, 0], [0, 0, )" + std::to_string(length) +
           R"(]] }, "elements": [ )" + elements + " ] } ] }";
}

class ElementsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The element test levels (Level90 and up) live in a root of their own, so that the
        // track's and the run's tests of the shared test levels do not meet them.
        engine::AssetFiles::SetRoots({std::filesystem::path(BABYRUN_TEST_ASSETS) / "elements",
                                      BABYRUN_TEST_ASSETS, BABYRUN_SOURCE_ASSETS});
        LevelLoader::ClearCache();
        RegisterScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefabs::Clear();
        LevelLoader::ClearCache();
    }

    // Loads the game scene on the level and sets the run up (Init state, home screen shown).
    Gameplay& StartRun(std::unique_ptr<GameObject> level) {
        if (!level) throw std::runtime_error("no level to run");
        designedLevel = std::move(level);
        engine::SceneManager::LoadScene("Gameplay");
        Gameplay* game = Gameplay::Instance;
        if (!game) throw std::runtime_error("the game scene has no run controller");
        game->level = designedLevel->GetComponent<Level>();
        Step();
        return *game;
    }
    Gameplay& StartRunOn(const std::string& levelText) {
        std::string error;
        auto level = LevelLoader::FromText(levelText, "test level", "TestLevel", error);
        if (!level) throw std::runtime_error(error);
        return StartRun(std::move(level));
    }
    Gameplay& StartRunOnFile(int number) {
        std::string error;
        const auto level = LevelLoader::Load(number, error);
        if (!level) throw std::runtime_error("level " + std::to_string(number) + ": " + error);
        return StartRun(engine::CloneTemplate(*level));
    }
    // Sets the run up and starts playing at once.
    Gameplay& PlayOn(const std::string& levelText) {
        Gameplay& game = StartRunOn(levelText);
        game.Play();
        return game;
    }

    static Gameplay& Run() { return *Gameplay::Instance; }
    static Character& Snake() { return *Gameplay::Instance->Character(); }
    // The scene object that takes a hit: follower 0, or the leader without followers.
    static GameObject* Taker() {
        const Character& snake = Snake();
        const Baby* baby = snake.Babies().empty() ? snake.LeaderBaby() : snake.Babies().front().Get();
        return baby->GetGameObject();
    }
    // The first element of type T in the run's level, hidden ones included.
    template <class T>
    static T* Find() {
        return Run().Level()->GetGameObject()->template GetComponentInChildren<T>(true);
    }
    template <class T>
    static std::vector<T*> FindAll() {
        return Run().Level()->GetGameObject()->template GetComponentsInChildren<T>(true);
    }

    // A live copy of the kind's template with the designer fields of `fields` (a JSON object,
    // as a level file gives them), in the scene at a world position. Its Init is left to the test.
    template <class T>
    T* Spawn(const char* kind, const std::string& fields = "{}", Vec3 at = Vec3::Zero()) {
        const GameObject* prefab = engine::Prefabs::Load(kind);
        if (!prefab) throw std::runtime_error(std::string("no template ") + kind);
        std::unique_ptr<GameObject> copy = engine::CloneTemplate(*prefab);
        std::string error;
        if (!engine::LoadFields(*copy->ComponentAt(0), *engine::ParseJson(fields), error))
            throw std::runtime_error(error);
        GameObject* live = engine::Instantiate(*copy, at, engine::Quat::Identity());
        return live->GetComponent<T>();
    }

    // Holds the head on the lane `lane()` returns (local x under the snake's root) with the
    // arrow keys, as a player would steer: one key at a time, none within 0.1 m of the lane.
    void SteerWith(std::function<float()> lane) {
        backend->SetInputScript([lane = std::move(lane)](engine::InputState& input) {
            const Gameplay* game = Gameplay::Instance;
            const Character* snake = game ? game->Character() : nullptr;
            float error = 0.0f;
            if (snake && snake->Head()) error = lane() - snake->Head()->GetTransform().LocalPosition().x;
            input.SetKey(engine::Key::Right, error > 0.1f);
            input.SetKey(engine::Key::Left, error < -0.1f);
        });
    }
    void SteerTo(float x) {
        SteerWith([x] { return x; });
    }

    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = int(std::ceil(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Plays of the sound `key` at `volume` heard so far.
    int Sounds(const std::string& key, float volume) const {
        int n = 0;
        for (const auto& play : backend->audio.Plays())
            if (play.clip.ends_with(key) && std::abs(play.volume - volume) < 1e-6f) ++n;
        return n;
    }
    int Haptics(engine::HapticKind kind) const { return backend->haptics.Count(kind); }
    // Error lines logged so far that contain `text`.
    int ErrorLines(std::string_view text) const { return int(log->Count(engine::LogLevel::Error, text)); }
    // Every error line, for failure messages.
    std::string Errors() const {
        std::string text;
        for (const engine::LogLine& line : log->Lines())
            if (line.level == engine::LogLevel::Error) text += line.text + "\n";
        return text;
    }
    // The run reached its Win state.
    bool Won() const { return log->Contains(engine::LogLevel::Warning, "Change state to: Win"); }
    bool Lost() const { return log->Contains(engine::LogLevel::Warning, "Change state to: Lose"); }

    std::unique_ptr<GameObject> designedLevel;
};

} // namespace elements_test
