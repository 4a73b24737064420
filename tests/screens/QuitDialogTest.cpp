// The quit dialog on the headless engine: Esc scripted through the backend, the buttons pressed
// through the interface layer where they are drawn.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "screens/QuitDialog.h"
#include "support/EngineFixture.h"

using engine::Key;
using engine::Vec2;

namespace {

// Game logic in miniature: the scaled time its updates see, and whether it heard the quit
// (where the profile saves).
class GameClock : public engine::ComponentT<GameClock> {
public:
    // Adds up scaled frame time, so it stands still while the time scale is zero; the tests
    // compare readings of it rather than its absolute value.
    float seconds = 0.0f;
    int quits = 0;
    float setTimeScale = -1.0f; // set by the next update when not negative
    void Update() override {
        seconds += engine::Time::DeltaTime();
        // Zero counts as a request too, because only negative values are skipped. Going back to -1
        // after use makes the request last a single update, so later frames leave the scale to
        // others.
        if (setTimeScale < 0.0f) return;
        engine::Time::SetTimeScale(setTimeScale);
        setTimeScale = -1.0f;
    }
    void OnApplicationQuit() override { ++quits; }
};

// Drives the installed dialog with scripted keys and taps, while a GameClock in the scene records
// what the game underneath notices of it: passing time and the quit call.
class QuitDialogTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dialog = &QuitDialog::Install();
        clock = Make("Game")->AddComponent<GameClock>();
        Step();
    }

    // The same key opens the dialog and closes it again, so a test has to keep track of which
    // state its last call left behind.
    void Esc() {
        backend->TapKey(Key::Escape);
        Step();
    }
    // Presses and lifts the pointer at a screen point, a frame each.
    void Tap(Vec2 at) {
        backend->SetPointer(true, at);
        Step();
        backend->ReleasePointer();
        Step();
    }
    // Uses the transform's position directly as a screen point and drops z. A tap there hits the
    // control only as long as that position lies inside it.
    static Vec2 Where(const engine::Component* c) {
        const engine::Vec3 p = c->GetTransform().Position();
        return {p.x, p.y};
    }
    static std::string Label(const engine::UiButton* button) {
        return button->GetGameObject()->FindChild("Label")->GetComponent<engine::UiText>()->text;
    }
    // Seconds of game time that pass over n frames.
    float GameSecondsOver(int frames) {
        const float before = clock->seconds;
        Step(frames);
        return clock->seconds - before;
    }

    QuitDialog* dialog = nullptr;
    GameClock* clock = nullptr;
};

// The second scale, 0.5, shows that closing gives back the scale found on opening and not simply
// 1. Each pass ends with the dialog closed, which the next one relies on.
TEST_F(QuitDialogTest, EscAsksWithTheGameStoppedAndEscAgainGivesTheGameItsTimeBack) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        EXPECT_NEAR(GameSecondsOver(5), 5 * STEP * timeScale, 1e-5f);

        Esc();
        ASSERT_TRUE(dialog->Showing());
        EXPECT_EQ("Quit the game?", dialog->Title()->text);
        EXPECT_EQ("Quit", Label(dialog->QuitButton()));
        EXPECT_EQ("Keep playing", Label(dialog->KeepPlayingButton()));
        EXPECT_EQ(0.0f, engine::Time::TimeScale());
        EXPECT_EQ(0.0f, GameSecondsOver(30));

        Esc();
        EXPECT_FALSE(dialog->Showing());
        EXPECT_EQ(timeScale, engine::Time::TimeScale());
        EXPECT_NEAR(GameSecondsOver(5), 5 * STEP * timeScale, 1e-5f);
        EXPECT_FALSE(engine->QuitRequested());
    }
}

// The clock's update still runs while the game is stopped, so the request is carried out in the
// first of the three frames. The scale must nevertheless read 0 until the second Esc, which then
// brings in 0.3 instead of the 1 from before.
TEST_F(QuitDialogTest, ATimeScaleSetWhileItShowsWaitsUntilTheGameGoesOn) {
    Esc();
    clock->setTimeScale = 0.3f; // the game ends a slow motion during a frame, say
    EXPECT_EQ(0.0f, GameSecondsOver(3));
    EXPECT_EQ(0.0f, engine::Time::TimeScale());
    Esc();
    EXPECT_FLOAT_EQ(0.3f, engine::Time::TimeScale());
}

TEST_F(QuitDialogTest, ButtonsPressedWhereTheyAreDrawn) {
    struct Case {
        const char* name;
        bool quit;
    };
    // Quitting comes last because the loop ends with it; the first pass must leave the dialog
    // closed so that the next Esc opens it.
    for (const Case c : {Case{"Keep playing", false}, Case{"Quit", true}}) {
        SCOPED_TRACE(c.name);
        Esc();
        Step(20); // the card has popped in
        ASSERT_TRUE(dialog->Showing());
        Tap(Where(c.quit ? dialog->QuitButton() : dialog->KeepPlayingButton()));
        EXPECT_EQ(c.quit, engine->QuitRequested());
        EXPECT_EQ(c.quit ? 1 : 0, clock->quits);
        if (c.quit) break;
        EXPECT_FALSE(dialog->Showing());
        EXPECT_EQ(1.0f, engine::Time::TimeScale());
    }
}

// Only the one frame inside Esc passes before the press, unlike the twenty frames the other tests
// allow for the pop-in.
TEST_F(QuitDialogTest, AButtonCanBePressedAsTheCardPopsIn) {
    Esc();
    Tap(Where(dialog->KeepPlayingButton()));
    EXPECT_FALSE(dialog->Showing());
}

TEST_F(QuitDialogTest, TapsOnTheCardOrAroundItNeverReachTheScreenBelow) {
    // Counts clicks of a screen-sized button under the dialog. The handler holds a reference to
    // this local, so the count is read directly after each tap.
    int below = 0;
    engine::Canvas* screen = engine::UiFactory::CreateCanvas("Home");
    engine::UiFactory::CreateButton("Everywhere", screen->GetGameObject(), "PLAY", engine::Rgba::White(),
                                    {0, 0}, {1080, 1920}, [&below] { ++below; });
    Step();
    Esc();
    Step(20);
    const Vec2 title = Where(dialog->Title());
    for (const Vec2 at : {Vec2{40, 40}, Vec2{500, 900}, title}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_TRUE(engine::Input::State().IsOverControl(at));
        Tap(at);
        EXPECT_EQ(0, below);
        EXPECT_TRUE(dialog->Showing());
    }
    // With the dialog gone, the same corner point reaches the button. Without this check a dead
    // button would also satisfy the zero counts above.
    Esc();
    Tap({40, 40});
    EXPECT_EQ(1, below);
}

TEST_F(QuitDialogTest, StaysUpWhileAnotherSceneLoadsAndOpensAgainAfterwards) {
    // The build list is reached through static calls and not through the fixture, so the test
    // empties it before adding its own scenes and again at the end.
    engine::SceneManager::ClearBuildList();
    engine::SceneManager::AddToBuildList("First", [](engine::Scene&) { engine::GameObject::Create("A"); });
    engine::SceneManager::AddToBuildList("Second", [](engine::Scene&) { engine::GameObject::Create("B"); });
    engine::SceneManager::LoadScene("First");
    Step();
    Esc();
    // The dialog is open during this load, and the pointer from SetUp is used afterwards, so the
    // object itself has to outlive the scene change and keep the game stopped.
    engine::SceneManager::LoadScene("Second");
    Step(3);
    EXPECT_TRUE(dialog->Showing());
    EXPECT_EQ(0.0f, engine::Time::TimeScale());
    Esc();
    EXPECT_EQ(1.0f, engine::Time::TimeScale());
    Esc(); // built once and shown again
    EXPECT_TRUE(dialog->Showing());
    EXPECT_NE(nullptr, dialog->QuitButton());
    engine::SceneManager::ClearBuildList();
}

} // namespace
