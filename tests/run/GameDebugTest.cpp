// The developer overlay: its frame-time text and the level buttons.

#include "run/GameDebug.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {
namespace {

TEST(GameDebugText, ShowsMillisecondsAndFramesPerSecond) {
    EXPECT_EQ(GameDebug::FrameText(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(GameDebug::FrameText(0.05f), "50.0 ms (20 fps)");
    EXPECT_EQ(GameDebug::FrameText(0.0f), "0.0 ms (0 fps)");
}

class GameDebugTest : public testing_support::RunHarness {};

TEST_F(GameDebugTest, LevelButtonsChangeTheLevelAndStartANewRun) {
    TheProfile().SetLevel(2);
    StartRun();
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<GameDebug>();
    const engine::Ref<Gameplay> before = Gameplay::Instance;
    debug->Next();
    EXPECT_EQ(TheProfile().Level(), 3);
    Step(2);
    // A fresh game scene: the old run controller is gone, a new one set up level 3.
    EXPECT_FALSE(before);
    ASSERT_NE(Gameplay::Instance, nullptr);
    EXPECT_EQ(LevelName(*Gameplay::Instance), "Level3");
}

TEST_F(GameDebugTest, PrevStopsAtLevelOne) {
    StartRun();
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<GameDebug>();
    debug->Prev();
    EXPECT_EQ(TheProfile().Level(), 1);
}

struct KeysCase {
    bool overlayShown;
    int afterA; // the chain after A, from the level's start
    int afterR; // and after R
};

class DevelopmentKeysTest : public testing_support::RunHarness,
                            public testing::WithParamInterface<KeysCase> {};

// A adds a baby and R takes one only while the developer overlay shows: in the shipped game,
// with the overlay hidden, they are keys like any other.
TEST_P(DevelopmentKeysTest, GrowAndShrinkTheChainOnlyWithTheOverlay) {
    Gameplay& game = StartRun();
    engine::GameObject* root = engine::GameObject::Create("Debug");
    auto* debug = root->AddComponent<GameDebug>();
    debug->panel = engine::GameObject::Create("Panel", root);
    debug->panel->SetActive(GetParam().overlayShown);
    Tap();
    ASSERT_TRUE(game.IsPlaying());
    const int start = game.Character()->Length();
    backend->TapKey(engine::Key::A);
    Step();
    EXPECT_EQ(game.Character()->Length() - start, GetParam().afterA);
    backend->TapKey(engine::Key::R);
    Step();
    EXPECT_EQ(game.Character()->Length() - start, GetParam().afterR);
}

INSTANTIATE_TEST_SUITE_P(Overlay, DevelopmentKeysTest,
                         testing::Values(KeysCase{true, 1, 0}, KeysCase{false, 0, 0}));

} // namespace
} // namespace run_test
