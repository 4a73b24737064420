// What the run states do: the win and loss effects in their order, and which input each state
// reads.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/audio/HapticsDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "run/RunScreens.h"
#include "services/Analytics.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {

using testing_support::LevelText;
namespace {

class GameStatesTest : public testing_support::RunHarness {
protected:
    // What the run looked like when the result screen finished loading.
    struct AtResult {
        bool opened = false;
        int earnedGem = 0;
        int profileLevel = 0;
    };

    // A run on level 7 of the profile, playing.
    Gameplay& PlayingOnLevel7() {
        TheProfile().SetLevel(7);
        Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
        Tap();
        engine::SceneManager::AddSceneLoadedListener([this](engine::Scene& scene) {
            if (scene.Name() != "Result" || !Gameplay::Instance) return;
            atResult = {true, Gameplay::Instance->EarnedGem, Profile::Instance()->Level()};
        });
        return game;
    }

    static std::string LastEvent() {
        const auto& events = Analytics::Instance()->RecentEvents();
        return events.empty() ? "" : events.back().name;
    }

    float HeadX(const Gameplay& game) const {
        return game.Character()->Head()->GetTransform().LocalPosition().x;
    }

    AtResult atResult;
};

TEST_F(GameStatesTest, WinningLevel7) {
    Gameplay& game = PlayingOnLevel7();
    game.EarnedGem = 12;
    game.Win();
    EXPECT_EQ(LastEvent(), "win_7");
    EXPECT_EQ(TheProfile().Level(), 8);
    EXPECT_EQ(backend->haptics.Count(engine::HapticKind::Success), 1);
    Step();
    ASSERT_TRUE(atResult.opened);
    EXPECT_EQ(atResult.earnedGem, 17);
    EXPECT_EQ(atResult.profileLevel, 8);
    // The win hides the gem counter and the progress bar, and stops stepping the run.
    EXPECT_FALSE(game.globalGemText->GetGameObject()->Parent()->Parent()->ActiveSelf());
    EXPECT_FALSE(game.progressArrow->GetGameObject()->Parent()->ActiveSelf());
    const float travelled = game.Level()->GlobalTravelDistance();
    Step(10);
    EXPECT_EQ(game.Level()->GlobalTravelDistance(), travelled);
}

// Counters held at their largest value stay there: a won run is still a win, the gems stop at
// the top instead of wrapping to a negative count.
TEST_F(GameStatesTest, WinningAtTheLargestLevelAndGemCount) {
    constexpr int32_t LARGEST = std::numeric_limits<int32_t>::max();
    Gameplay& game = PlayingOnLevel7();
    TheProfile().SetLevel(LARGEST);
    TheProfile().SetCoins(LARGEST);
    game.EarnedGem = LARGEST - 2;
    EXPECT_EQ(game.GemTotal(), LARGEST);
    game.Win();
    EXPECT_TRUE(game.IsWon());
    EXPECT_EQ(LastEvent(), "win_2147483647");
    EXPECT_EQ(TheProfile().Level(), LARGEST);
    EXPECT_EQ(game.EarnedGem, LARGEST);
}

TEST_F(GameStatesTest, WinningOpensTheFogBackToTheFarDistances) {
    Gameplay& game = PlayingOnLevel7();
    engine::RenderSettings::Get().fogStartDistance = 20.0f;
    engine::RenderSettings::Get().fogEndDistance = 40.0f;
    game.Win();
    // Each update blends from the current fog, so it gets there well before the tween ends.
    Step(3);
    EXPECT_GT(engine::RenderSettings::Get().fogStartDistance, 20.0f);
    EXPECT_LT(engine::RenderSettings::Get().fogStartDistance, 80.0f);
    RunSeconds(6.2f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogStartDistance, 80.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogEndDistance, 150.0f);
}

TEST_F(GameStatesTest, LosingLevel7) {
    Gameplay& game = PlayingOnLevel7();
    game.Lose();
    EXPECT_EQ(LastEvent(), "lose_7");
    EXPECT_EQ(TheProfile().Level(), 7);
    EXPECT_EQ(backend->audio.Count("DM-CGS-44"), 1);
    EXPECT_EQ(backend->haptics.Count(engine::HapticKind::Failure), 1);
    EXPECT_EQ(game.Character()->LeaderBaby()->State(), BabyTrigger::Fall);
    Step();
    ASSERT_TRUE(atResult.opened);
    EXPECT_EQ(atResult.earnedGem, 0);
    EXPECT_FALSE(game.IsPlaying());
}

// Screens of the game scene's own in place of the home and result screens.
class OwnScreens : public engine::ComponentT<OwnScreens, RunScreens> {
public:
    void OnRunReady() override { ++ready; }
    void OnRunOver(bool won) override { over.push_back(won); }
    int ready = 0;
    std::vector<bool> over;
};

TEST_F(GameStatesTest, ARunWithScreensOfItsOwnHandsOverToThemInsteadOfTheHomeAndResultScreens) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        OwnScreens* own = nullptr;
        // Set on the fresh game scene before its run sets up.
        const int token = engine::SceneManager::AddSceneLoadedListener([&own](engine::Scene& loaded) {
            if (loaded.Name() != "Gameplay" || !Gameplay::Instance) return;
            own = Gameplay::Instance->GetGameObject()->AddComponent<OwnScreens>();
            Gameplay::Instance->screens = own;
        });
        Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
        engine::SceneManager::RemoveSceneLoadedListener(token);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->ready, 1);
        EXPECT_FALSE(SceneLoaded("Home"));
        game.Play();
        Step();
        if (won)
            game.Win();
        else
            game.Lose();
        Step(3);
        EXPECT_EQ(own->over, std::vector<bool>{won});
        EXPECT_FALSE(SceneLoaded("Result"));
    }
}

TEST_F(GameStatesTest, OnceFinishedTheSnakeIgnoresSteeringButTheRunStepGoesOn) {
    Gameplay& game = PlayingOnLevel7();
    game.Finished = true;
    const float travelled = game.Level()->GlobalTravelDistance();
    const float headX = HeadX(game);
    // The camera is pulled off its follow point; the chase must bring it back.
    engine::Transform& camera = game.Camera()->GetTransform();
    camera.SetPosition(camera.Position() + engine::Vec3{0.0f, 5.0f, 0.0f});
    const float offBy =
        (camera.Position() - game.Character()->FlowCamera()->GetTransform().Position()).Length();
    backend->SetKeyHeld(engine::Key::Right, true);
    Step(10);
    EXPECT_EQ(HeadX(game), headX);
    EXPECT_EQ(game.Level()->GlobalTravelDistance(), travelled);
    EXPECT_LT((camera.Position() - game.Character()->FlowCamera()->GetTransform().Position()).Length(),
              offBy * 0.01f);
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(GameStatesTest, PlayingSteers) {
    Gameplay& game = PlayingOnLevel7();
    backend->SetKeyHeld(engine::Key::Right, true);
    Step(10);
    EXPECT_GT(HeadX(game), 0.5f);
}

TEST_F(GameStatesTest, SteeringIsReadWhileTheHomeScreenIsUp) {
    Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
    Step(2);
    ASSERT_TRUE(SceneLoaded("Home"));
    ASSERT_FALSE(game.IsPlaying());
    backend->SetKeyHeld(engine::Key::Right, true);
    Step(10);
    EXPECT_GT(HeadX(game), 0.5f);
    EXPECT_FALSE(game.IsPlaying());
}

TEST_F(GameStatesTest, TheFirstTapClosesTheHomeScreenAndStartsTheRun) {
    Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
    Step();
    ASSERT_TRUE(SceneLoaded("Home"));
    const float travelled = game.Level()->GlobalTravelDistance();
    EXPECT_FLOAT_EQ(travelled, 6.0f);
    Tap();
    Step();
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FALSE(SceneLoaded("Home"));
    EXPECT_GT(game.Level()->GlobalTravelDistance(), travelled);
    EXPECT_EQ(game.Character()->LeaderBaby()->State(), BabyTrigger::Running);
}

} // namespace
} // namespace run_test
