#pragma once
// One run for a test, on the headless engine. RunHarness loads the real game scene of the
// build list on a level the test gives (a text, a template, a file of the test assets, or the
// profile's level) and offers what the tests of the run, the elements, the screens and the
// bot look at: the run controller and its snake, taps and steering, sounds, haptics, error
// lines. SetUpRunOver and QuietRun make a run controller around a snake and a level the test
// built by hand, for the snake's and the track's tests, which use their own small scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Haptics.h"
#include "platform/core/FieldJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/EngineFixture.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace engine {
class Camera;
}

namespace testing_support {

// A level of one straight road along +z, `length` metres at `speed`, with the element nodes
// given (JSON objects of the level format, comma-separated) and the snake's start length.
std::string RoadLevel(int snakeLength, const std::string& elements = "", float length = 200.0f,
                      float speed = 10.0f);

// A level of straight road parts, one per entry: its length in metres and its speed.
struct PartSpec {
    float length;
    float speed;
};
std::string LevelText(const std::vector<PartSpec>& parts, int snakeLength = 3);

// A run controller in the active scene around a snake and a level template the test built:
// its Init state sets the run up in the one frame of `engine` run here (Play() starts it).
Gameplay& SetUpRunOver(engine::Engine& engine, Character& snake, Level& level, engine::Camera* camera);
// A run controller that is the current one but gets no frames: it holds the run's values
// (and the snake, if given) and never sets a run up.
Gameplay& QuietRun(Character* snake = nullptr);

class RunHarness : public EngineFixture {
protected:
    // The engine, the scenes of the build list and the element and skin templates.
    void SetUp() override;

    // Loads the game scene and lets the run set up (Init state, home screen shown): on the
    // profile's level, on a level text ("" for none), a level object, or a level file.
    Gameplay& StartRun();
    Gameplay& StartRun(const std::string& levelText);
    Gameplay& StartRun(std::unique_ptr<engine::GameObject> level);
    Gameplay& StartRunOnFile(int number);
    // Sets the run up on the level text and starts playing at once.
    Gameplay& PlayOn(const std::string& levelText);

    // The current run controller and its snake.
    static Gameplay& Run();
    static Character& Snake();

    // The scene object that takes a hit: follower 0, or the leader without followers.
    static engine::GameObject* Taker() {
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
    T* Spawn(const char* kind, const std::string& fields = "{}", engine::Vec3 at = engine::Vec3::Zero()) {
        const engine::GameObject* prefab = engine::Prefabs::Load(kind);
        if (!prefab) throw std::runtime_error(std::string("no template ") + kind);
        std::unique_ptr<engine::GameObject> copy = engine::CloneTemplate(*prefab);
        std::string error;
        if (!engine::LoadFields(*copy->ComponentAt(0), *engine::ParseJson(fields), error))
            throw std::runtime_error(error);
        engine::GameObject* live = engine::Instantiate(*copy, at, engine::Quat::Identity());
        return live->GetComponent<T>();
    }

    // Taps the screen (outside the interface) for one frame: the home screen starts the run.
    void Tap();
    // Holds the head on the lane `lane()` returns (local x under the snake's root) with the
    // arrow keys, as a player would steer: one key at a time, none within 0.1 m of the lane.
    void SteerWith(std::function<float()> lane);
    void SteerTo(float x);
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds);

    // Plays of the sound `key` at `volume` heard so far.
    int Sounds(const std::string& key, float volume) const;
    int Haptics(engine::HapticKind kind) const;
    // Error lines logged so far that contain `text`; every error line, one per line.
    int ErrorLines(std::string_view text) const;
    std::string Errors() const;
    // The run reached its Win / Lose state.
    bool Won() const;
    bool Lost() const;

    // Level files "Levels/Level<n>.json" in a folder of their own, which becomes the only
    // asset root; `broken` numbers get text that is not a level.
    void UseLevelFiles(const std::vector<int>& numbers, const std::vector<int>& broken = {});
    static Profile& TheProfile();
    // The name of the level the run set up ("Level3"), or "" without one.
    static std::string LevelName(const Gameplay& game);
    // Whether a scene with that name is loaded now.
    static bool SceneLoaded(const std::string& name);

    // The level given to the last StartRun, kept alive for the run to copy.
    std::unique_ptr<engine::GameObject> designedLevel;
    std::filesystem::path levelRoot;
};

} // namespace testing_support
