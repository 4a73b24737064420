// The offline house advert behind the Ads facade: the full-screen card, its countdown and close
// button, the rewarded callback and the interstitial's opening.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/SceneMaster.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayer.h"
#include "services/HouseAdvert.h"
#include "services/ServicesFixture.h"

namespace {

using engine::LogLevel;

// Runs the tests with a HouseAdvert installed as the provider of the Ads facade, so requests go
// through the facade while the card is inspected directly.
class HouseAdvertTest : public services_testing::ServicesFixture {
protected:
    // The base set-up comes first because Get throws when a service has no instance. The facade
    // takes ownership of the advert; house is only a view of it and holds as long as the provider
    // is not replaced.
    void SetUp() override {
        ServicesFixture::SetUp();
        Ads& ads = Get<Ads>();
        ads.Init();
        ads.SetProvider(std::make_unique<HouseAdvert>());
        house = static_cast<HouseAdvert*>(ads.Provider());
    }
    // A rewarded request whose callback answers are collected.
    void AskForReward() {
        Get<Ads>().ShowRewardedAd([this](bool earned) { answers.push_back(earned); }, "");
    }
    // Holds the pointer down for one frame and releases it in the next, which makes a click. The
    // button must already be laid out, so a frame has to pass after the card opens. A null button
    // ends only this helper, not the calling test.
    void Press(const engine::UiButton* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec3 at = button->GetTransform().Position();
        backend->SetPointer(true, {at.x, at.y});
        Step();
        backend->ReleasePointer();
        Step();
    }
    // Counts in the in-memory list of recent events, which drops its oldest entries when full.
    long Sent(const std::string& name) const {
        const auto names = EventNames();
        return std::count(names.begin(), names.end(), name);
    }

    HouseAdvert* house = nullptr;
    // One entry for each time the callback runs: true when the reward was earned.
    std::vector<bool> answers;
};

TEST_F(HouseAdvertTest, ARewardedCardWatchedToTheEndEarnsTheRewardOnce) {
    AskForReward();
    EXPECT_EQ(Sent("request_reward"), 1);
    EXPECT_TRUE(house->Showing());
    Step();
    EXPECT_EQ(house->SecondsLeft(), 5);
    RunSeconds(2.5f);
    // About 2.5 s of the 5 are gone, and the remainder is rounded up: 2.48 s left reads as 3, just
    // as 4.98 s read as 5 after the first frame.
    EXPECT_EQ(house->SecondsLeft(), 3);
    EXPECT_TRUE(answers.empty());
    RunSeconds(2.6f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(house->Showing());
    EXPECT_EQ(Sent("shown_interstitial"), 0) << "a rewarded card is no interstitial";
    // The facade's own notification after the card closed finds nothing pending.
    Get<Ads>().HandleRewardedAdClosed(house, {});
    Get<Ads>().HandleRewardedAdClosed(house, {});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(HouseAdvertTest, ClosingTheCardEarlyEarnsNothing) {
    AskForReward();
    RunSeconds(1.0f);
    Press(house->CloseButton());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(house->Showing());
    // Longer than the rest of the countdown, so a timer still running after the close would add a
    // second answer here.
    RunSeconds(6.0f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(HouseAdvertTest, TheCountdownRunsOnRealTimeAndTheCardSurvivesASceneLoad) {
    engine::SceneManager::ClearBuildList();
    engine::SceneManager::AddToBuildList("Gameplay", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Gameplay");
    // Scaled time stands still from here on, so only a countdown on real time can finish.
    engine::Time::SetTimeScale(0.0f);
    AskForReward();
    RunSeconds(1.0f);
    Get<SceneMaster>().ReloadScene(SceneID::Gameplay);
    // 1.0 s before the reload and 4.2 s after it make 5.2 s. A countdown restarted by the reload
    // would still have time left and give no answer.
    RunSeconds(4.2f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(HouseAdvertTest, TheCardTakesEveryTapMeantForTheScreensUnderIt) {
    AskForReward();
    Step();
    const engine::UiLayer& ui = engine::UiLayer::Get();
    const engine::Vec2 middle{270.0f, 480.0f};
    EXPECT_TRUE(ui.IsOverControl(middle));
    // The card blocks taps, yet its own close button must still be found at its position.
    EXPECT_EQ(ui.ButtonAt({house->CloseButton()->GetTransform().Position().x,
                           house->CloseButton()->GetTransform().Position().y}),
              house->CloseButton());
}

TEST_F(HouseAdvertTest, AnOpenedInterstitialIsReportedAndRestartsTheInterval) {
    Ads& ads = Get<Ads>();
    ads.ShowInterstitial();
    EXPECT_FALSE(house->Showing()) << "within 30 s of Init";
    RunSeconds(30.1f);
    ads.ShowInterstitial();
    EXPECT_TRUE(house->Showing());
    EXPECT_EQ(Sent("request_interstitial"), 1);
    EXPECT_EQ(Sent("shown_interstitial"), 1);
    Step(); // laid out where it is drawn
    Press(house->CloseButton());
    EXPECT_FALSE(house->Showing());
    ads.ShowInterstitial();
    // The card opened about 0.06 s before this wait, so the next request comes at about 29.06 s
    // and is refused. After 1.2 s more it is about 30.26 s, past the 30 s interval. That also
    // shows that a refused request does not restart the interval.
    RunSeconds(29.0f);
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 1) << "the interval restarted when the card opened";
    RunSeconds(1.2f);
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 2);
    EXPECT_EQ(Sent("shown_interstitial"), 2);
    RunSeconds(HouseAdvert::DURATION + 0.1f);
    EXPECT_FALSE(house->Showing()) << "an interstitial card also closes by itself";
}

TEST_F(HouseAdvertTest, NoAdsKeepsInterstitialCardsAwayButNotRewardedOnes) {
    Get<Profile>().SetNoAds(true);
    // Gets past the 30 s interval, so that only the NoAds setting can hold the card back.
    RunSeconds(31.0f);
    Get<Ads>().ShowInterstitial();
    EXPECT_FALSE(house->Showing());
    EXPECT_EQ(log->Count(LogLevel::Error, "tovrane NoAds"), 1u);
    EXPECT_EQ(Sent("request_interstitial"), 0);
    AskForReward();
    EXPECT_TRUE(house->Showing()) << "a rewarded advert is the player's own choice";
}

TEST_F(HouseAdvertTest, ANewRewardedRequestReplacesTheCardAndOnlyItsCallbackRuns) {
    AskForReward();
    RunSeconds(3.0f);
    // Captured by reference, so it has to outlive the callback, which runs before the test ends.
    std::vector<bool> second;
    Get<Ads>().ShowRewardedAd([&second](bool earned) { second.push_back(earned); }, "");
    RunSeconds(3.0f);
    EXPECT_TRUE(house->Showing()) << "the new card counts down from 5 again";
    // The new card has now run 5.2 s. The first callback is dropped without an answer, not even
    // false.
    RunSeconds(2.2f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

} // namespace
