// The run's pause: its button only while the run is on the road, the game standing still while
// paused, and the three ways on: resume where it stood, restart at once, or back home.

#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "screens/HomeScene.h"
#include "screens/PausePanel.h"
#include "support/RunHarness.h"
#include "track/Level.h"

namespace {

using testing_support::RoadLevel;

class PausePanelTest : public testing_support::RunHarness {
protected:
    // A run on a long road, started by a tap.
    Gameplay& Playing() {
        Gameplay& game = StartRun(RoadLevel(3, "", 400.0f));
        Tap();
        Step(10);
        return game;
    }
    static PausePanel& Pause() { return *engine::SceneManager::FindFirst<PausePanel>(false); }
    static float Travelled() { return Gameplay::Instance->Level()->GlobalTravelDistance(); }
    static bool HomeShown() { return engine::FindObjectOfType<HomeScene>() != nullptr; }
};

TEST_F(PausePanelTest, TheButtonShowsOnlyWhileTheRunIsOnTheRoad) {
    Gameplay& game = StartRun(RoadLevel(3, "", 400.0f));
    Step(3);
    EXPECT_FALSE(Pause().button->ActiveSelf()) << "not on the home screen";
    Tap();
    Step();
    EXPECT_TRUE(Pause().button->ActiveSelf());
    game.Land();
    Step();
    EXPECT_FALSE(Pause().button->ActiveSelf()) << "not in the finish";
}

TEST_F(PausePanelTest, PausedTheGameStandsStillAndResumesWhereItStood) {
    Playing();
    Pause().Pause();
    const float at = Travelled();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Travelled(), at);
    EXPECT_TRUE(Pause().panel->ActiveSelf());
    EXPECT_FALSE(Pause().button->ActiveSelf());
    // The card carries the profile's gem total.
    Profile::Instance()->SetCoins(4321);
    Step();
    const auto* total = Pause().panel->FindChild("GemTotal")->GetComponent<engine::UiText>();
    EXPECT_EQ(total->text, "4321");
    Pause().Resume();
    RunSeconds(0.5f);
    EXPECT_GT(Travelled(), at + 3.0f);
    EXPECT_FALSE(Pause().panel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PausePanelTest, RestartPlaysTheLevelAgainAtOnceAndHomeGoesBackToItsHomeScreen) {
    Playing();
    RunSeconds(2.0f);
    const float before = Travelled();
    Pause().Pause();
    Pause().Restart();
    Step(5);
    ASSERT_NE(Gameplay::Instance, nullptr);
    EXPECT_TRUE(Gameplay::Instance->IsPlaying()) << "played at once";
    EXPECT_FALSE(HomeShown());
    EXPECT_LT(Travelled(), before);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    Pause().Pause();
    Pause().Home();
    Step(5);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(Gameplay::Instance->IsPlaying());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
