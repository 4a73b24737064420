/*
 * Builds level texts and run controllers for tests, then drives and observes a run. The StartRun
 * overloads narrow down to one that loads the game scene, hands it the test's level and runs a
 * frame; PlayOn also starts play. From there a test steers through an input script, steps frames
 * until a condition holds, and reads results from the log and from the backend's record of sounds
 * and haptics. The current run is found through Gameplay::Instance, so a run must exist before Run
 * or Snake is called.
 */
#include "support/RunHarness.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/SceneList.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace testing_support {

// `elements` goes in as raw JSON, comma-separated when there are several; an empty string gives an
// empty list.
std::string RoadLevel(int snakeLength, const std::string& elements, float length, float speed) {
    return R"({ "format": 1, "snakeLength": )" + std::to_string(snakeLength) +
           R"(, "theme": "BlueCity", "parts": [ { "kind": "GroupPath", "fields": { "speed": )" +
           std::to_string(speed) + R"(, "points": [[0, 0, 0], [0, 0, )" + std::to_string(length) +
           R"(]] }, "elements": [ )" + elements + " ] } ] }";
}

std::string LevelText(const std::vector<PartSpec>& parts, int snakeLength) {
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

// The run keeps plain pointers to the snake, level and camera, so the caller must keep them alive.
// The single frame at the end lets the controller start up before the test touches it.
Gameplay& SetUpRunOver(engine::Engine& engine, Character& snake, Level& level, engine::Camera* camera) {
    engine::GameObject* go = engine::GameObject::Create("Gameplay");
    // Hidden while its designer fields are set, so that its creation calls see them.
    go->SetActive(false);
    auto* run = go->AddComponent<Gameplay>();
    run->character = &snake;
    run->level = &level;
    run->mainCamera = camera;
    go->SetActive(true);
    engine.RunFrames(1);
    return *run;
}

// The controller is disabled before the caller can run a frame, for tests that need a Gameplay to
// exist but not to drive the game.
Gameplay& QuietRun(Character* snake) {
    auto* run = engine::GameObject::Create("Gameplay")->AddComponent<Gameplay>();
    run->SetEnabled(false);
    run->character = snake;
    return *run;
}

void RunHarness::SetUp() {
    EngineFixture::SetUp();
    RegisterScenes();
}

// The explicit type picks the overload: a bare nullptr would also convert to a string.
Gameplay& RunHarness::StartRun() { return StartRun(std::unique_ptr<engine::GameObject>()); }

Gameplay& RunHarness::StartRun(const std::string& levelText) {
    if (levelText.empty()) return StartRun();
    std::string error;
    auto level = LevelLoader::FromText(levelText, "test level", "TestLevel", error);
    // Throwing ends the test here, where going on would run it on some other level.
    if (!level) throw std::runtime_error(error);
    return StartRun(std::move(level));
}

Gameplay& RunHarness::StartRun(std::unique_ptr<engine::GameObject> level) {
    // The member keeps the tree alive, because the run is given only a plain pointer to its Level.
    designedLevel = std::move(level);
    engine::SceneManager::LoadScene("Gameplay");
    Gameplay* game = Gameplay::Instance;
    if (!game) throw std::runtime_error("the game scene has no run controller");
    // A test level placed in the scene as its designer level: the run copies it.
    if (designedLevel) game->level = designedLevel->GetComponent<Level>();
    // The level has to be set before this first frame, in which the run starts up. Without a test
    // level the scene keeps its own.
    Step();
    return *game;
}

Gameplay& RunHarness::StartRunOnFile(int number) {
    std::string error;
    const auto level = LevelLoader::Load(number, error);
    if (!level) throw std::runtime_error("level " + std::to_string(number) + ": " + error);
    // StartRun takes ownership of its tree, so it gets a clone and the loaded level is left as it
    // was.
    return StartRun(engine::CloneTemplate(*level));
}

Gameplay& RunHarness::PlayOn(const std::string& levelText) {
    Gameplay& game = StartRun(levelText);
    game.Play();
    return game;
}

Gameplay& RunHarness::Run() { return *Gameplay::Instance; }

Character& RunHarness::Snake() { return *Gameplay::Instance->Character(); }

// Press and release each get a frame of their own; set within one frame, the press would be gone
// before the game could see it.
void RunHarness::Tap() {
    backend->SetPointer(true, {270.0f, 300.0f});
    Step();
    backend->ReleasePointer();
    Step();
}

// The script outlives this call, so whatever `lane` captures by reference must live as long. It
// looks up the run each time and therefore follows a reloaded scene; with no snake, both keys are
// released.
void RunHarness::SteerWith(std::function<float()> lane) {
    backend->SetInputScript([lane = std::move(lane)](engine::InputState& input) {
        const Gameplay* game = Gameplay::Instance;
        const Character* snake = game ? game->Character() : nullptr;
        float error = 0.0f;
        if (snake && snake->Head()) error = lane() - snake->Head()->GetTransform().LocalPosition().x;
        // The dead band of 0.1 stops the snake from swinging around the target: for lane 1, a head
        // at 0.8 presses Right, and one at 0.95 presses nothing.
        input.SetKey(engine::Key::Right, error > 0.1f);
        input.SetKey(engine::Key::Left, error < -0.1f);
    });
}

void RunHarness::SteerTo(float x) {
    SteerWith([x] { return x; });
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and one met in the final frame still counts.
bool RunHarness::StepUntil(const std::function<bool()>& done, float seconds) {
    const int frames = int(std::ceil(seconds / STEP));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

int RunHarness::Sounds(const std::string& key, float volume) const {
    int n = 0;
    for (const auto& play : backend->audio.Plays())
        if (play.clip.ends_with(key) && std::abs(play.volume - volume) < 1e-6f) ++n;
    return n;
}

int RunHarness::Haptics(engine::HapticKind kind) const { return backend->haptics.Count(kind); }

int RunHarness::ErrorLines(std::string_view text) const {
    return int(log->Count(engine::LogLevel::Error, text));
}

std::string RunHarness::Errors() const {
    std::string text;
    for (const engine::LogLine& line : log->Lines())
        if (line.level == engine::LogLevel::Error) text += line.text + "\n";
    return text;
}

// Won and Lost search the log, not the current state, so they still hold after the run has moved
// on. They depend on the exact wording of the state change message.
bool RunHarness::Won() const { return log->Contains(engine::LogLevel::Warning, "Change state to: Win"); }

bool RunHarness::Lost() const { return log->Contains(engine::LogLevel::Warning, "Change state to: Lose"); }

// Writes a small level for each number; those also listed in `broken` get valid JSON with an
// unknown part kind, so the loader has to refuse them. A number listed only in `broken` gets no
// file.
void RunHarness::UseLevelFiles(const std::vector<int>& numbers, const std::vector<int>& broken) {
    levelRoot = dataDir / "assets";
    std::filesystem::create_directories(levelRoot / "Levels");
    for (int n : numbers) {
        const bool bad = std::find(broken.begin(), broken.end(), n) != broken.end();
        engine::FileIO::WriteFileAtomic(
            levelRoot / "Levels" / ("Level" + std::to_string(n) + ".json"),
            bad ? std::string(R"({ "format": 1, "parts": [ { "kind": "Nope" } ] })")
                : LevelText({{100.0f, 10.0f}}));
    }
    // This replaces the usual asset roots, so levels outside `numbers` cannot be found. The cache
    // is cleared because a level loaded earlier could otherwise hide the new files.
    engine::AssetFiles::SetRoots({levelRoot});
    LevelLoader::ClearCache();
}

Profile& RunHarness::TheProfile() { return *Profile::Instance(); }

std::string RunHarness::LevelName(const Gameplay& game) {
    return game.Level() ? game.Level()->GetGameObject()->Name() : "";
}

bool RunHarness::SceneLoaded(const std::string& name) {
    // Several scenes can be loaded at once, so all of them are checked, not just the active one.
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        if (engine::SceneManager::GetSceneAt(i)->Name() == name) return true;
    return false;
}

} // namespace testing_support
