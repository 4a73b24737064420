// The reward-skin screen: the skin on show, claiming it through an advert, skipping it, and
// the next skin cycle either way.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/LogCapture.h"
#include "platform/render/Animator.h"
#include "rules/GameConstanst.h"
#include "screens/ResultScreensFixture.h"
#include "screens/RewardSkin.h"
#include "services/FakeAdsProvider.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {

using services_testing::FakeAdsProvider;
using enum PlayerSkin;

// Show leaves the run in game and returns the open screen. A test that checks the way out copies
// game into a Ref before it skips or claims, and ExpectNextRun reads that Ref to tell a reloaded
// game scene from the old one.
class RewardSkinTest : public screens_testing::ResultScreensFixture {
protected:
    // The screen over a game scene, with a full skin progress.
    RewardSkin& Show() {
        // Starting from a full 1.0 lets the later checks for 0.0 prove that leaving the screen
        // reset the progress.
        Get<Profile>().SetSkinProgress(1.0f);
        // The run comes first because the screen opens over its scene.
        game = &EndedRun(0, true);
        Open(SceneID::RewardSkin);
        RewardSkin* screen = Find<RewardSkin>();
        // A fatal gtest assertion needs a void function, so a missing screen throws here.
        if (!screen) throw std::runtime_error("no reward-skin screen");
        return *screen;
    }
    static engine::GameObject* Model(const RewardSkin& screen) { return screen.skinWraper->Child(0); }
    // The screen left for a fresh game scene.
    void ExpectNextRun(const engine::Ref<Gameplay>& before) {
        // The click only asks for the scene change; this frame lets it happen before the scenes
        // are counted.
        Step();
        EXPECT_EQ(Loaded("RewardSkin"), 0);
        EXPECT_EQ(Loaded("ChestRoom"), 0) << "the chests wait for the next result, keys or not";
        // The Ref turns false once its run is destroyed, which a raw pointer could not show.
        EXPECT_FALSE(before) << "the game scene was reloaded";
        EXPECT_NE(Gameplay::Instance, nullptr);
    }

    // Set by Show and not owned. It dangles after the game scene is reloaded, so it must not be
    // read then.
    Gameplay* game = nullptr;
};

TEST_F(RewardSkinTest, ShowsTheSkinInProgressAliveOnTheInterfaceLayer) {
    struct Case {
        std::vector<PlayerSkin> owned;
        int index;
        PlayerSkin offered;
    };
    // One profile through the cases: the index only grows, skins owned stay owned.
    for (const Case& c : {Case{{}, 0, Dress2}, Case{{}, 5, Dress3}, Case{{Dress4}, 6, Dress2}}) {
        SCOPED_TRACE(int(c.offered));
        for (PlayerSkin s : c.owned) Get<Profile>().UnlockSkin(s);
        // Each call moves the index on by one, so the cases make 0, 5 and 1 calls to reach 0, 5
        // and 6. The cases must stay in rising order, as nothing here lowers the index.
        for (int i = Get<Profile>().UnlockSkinIndex(); i < c.index; ++i)
            Get<Profile>().CreateNewSkinProgress();
        const RewardSkin& screen = Show();
        EXPECT_EQ(screen.SkinInProgress(), c.offered);
        ASSERT_NE(Model(screen), nullptr);
        EXPECT_EQ(Model(screen)->Name(), AssetManager::SkinModelName(c.offered));
        // Looks one level below the model's root, so a layer set on the root alone would fail.
        EXPECT_EQ(Model(screen)->Child(0)->Layer(), GameConstanst::UILayer);
        EXPECT_TRUE(Model(screen)->GetComponent<SkinModel>()->animator->Enabled());
        Get<SceneMaster>().CloseScene(SceneID::RewardSkin);
        Step();
    }
}

TEST_F(RewardSkinTest, SkippingAsksForAnInterstitialLeavesTheSkinUnownedAndWorksTowardsTheNext) {
    // Three keys make the check in ExpectNextRun that no chest room opened meaningful.
    Get<Profile>().SetKeyAmount(3);
    RewardSkin& screen = Show();
    const engine::Ref<Gameplay> before = game;
    RunSeconds(31.0f); // past the interstitial interval of the game scene's load
    screen.OnSkipClick();
    EXPECT_EQ(Sent("request_interstitial"), 1);
    EXPECT_FALSE(Get<Profile>().OwnedSkin(Dress2));
    EXPECT_EQ(Get<Profile>().SkinProgress(), 0.0f);
    EXPECT_EQ(Get<Profile>().UnlockSkinIndex(), 1);
    // Dress2 is still unowned, so it is the index moving from 0 to 1 that brings up Dress3.
    EXPECT_EQ(Get<AssetManager>().SkinInProgress(Get<Profile>().UnlockSkinIndex()), Dress3);
    ExpectNextRun(before);
}

TEST_F(RewardSkinTest, ASkipInsideTheIntervalOrWithoutAdsGoesOnWithoutAnInterstitial) {
    Get<Profile>().SetNoAds(true);
    RewardSkin& screen = Show();
    const engine::Ref<Gameplay> before = game;
    // Forty seconds is past the thirty-second interval, so only the no-ads flag can hold the
    // advert back.
    RunSeconds(40.0f);
    screen.OnSkipClick();
    EXPECT_EQ(Sent("request_interstitial"), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "tovrane NoAds"), 1u);
    ExpectNextRun(before);
}

// No network is joined, so the request is sent as an event but no advert can close and run the
// grant. The two seconds give a late grant time to show itself.
TEST_F(RewardSkinTest, WithTheBareFacadeAClaimIsOnlyReported) {
    RewardSkin& screen = Show();
    screen.OnClaimClick();
    RunSeconds(2.0f);
    EXPECT_EQ(Sent("request_reward"), 1);
    EXPECT_FALSE(Get<Profile>().OwnedSkin(Dress2));
    EXPECT_EQ(Get<Profile>().UnlockSkinIndex(), 0);
    EXPECT_EQ(Loaded("RewardSkin"), 1) << "skipping is the way on";
}

// Both passes share one profile: the first claims Dress2 at index 0, the second Dress3 at index 1.
// The second advert closes with false and the skin is granted all the same, so the claim does not
// depend on the reward flag.
TEST_F(RewardSkinTest, AClaimGrantsTheSkinHoweverTheAdvertEnded) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        FakeAdsProvider& network = JoinNetwork();
        const int index = Get<Profile>().UnlockSkinIndex();
        RewardSkin& screen = Show();
        // Copied before the claim, because the screen is gone once the next run loads.
        const PlayerSkin offered = screen.SkinInProgress();
        const engine::Ref<Gameplay> before = game;
        screen.OnClaimClick();
        EXPECT_FALSE(Get<Profile>().OwnedSkin(offered)) << "nothing before the advert closes";
        network.CloseRewarded(watched);
        EXPECT_TRUE(Get<Profile>().OwnedSkin(offered));
        EXPECT_EQ(Get<Profile>().CurrentSkin(), offered);
        EXPECT_EQ(Get<Profile>().SkinProgress(), 0.0f);
        EXPECT_EQ(Get<Profile>().UnlockSkinIndex(), index + 1);
        ExpectNextRun(before);
    }
    // The order is that of the claims, and the exact match also rules out duplicates.
    EXPECT_EQ(Get<Profile>().OwnedSkins(), (std::vector<PlayerSkin>{Dress2, Dress3}));
}

TEST_F(RewardSkinTest, WithEverySkinOwnedTheScreenOffersTheDefaultSkinAgain) {
    for (PlayerSkin s : AssetManager::UNLOCK_SKIN_LIST) Get<Profile>().UnlockSkin(s);
    FakeAdsProvider& network = JoinNetwork();
    RewardSkin& screen = Show();
    EXPECT_EQ(screen.SkinInProgress(), Default);
    screen.OnClaimClick();
    network.CloseRewarded(true);
    EXPECT_EQ(Get<Profile>().CurrentSkin(), Default);
    // A claimed skin is added at the end of the owned list, and Default goes through the same path
    // as the others.
    EXPECT_EQ(Get<Profile>().OwnedSkins().back(), Default);
}

TEST_F(RewardSkinTest, WithoutAModelTheScreenShowsNoneAndStillWorks) {
    // Must come before Show, since SetUp has registered the templates and the screen takes its
    // model from them as it opens.
    engine::Prefabs::Clear(); // no skin templates at all
    RewardSkin& screen = Show();
    EXPECT_EQ(screen.skinWraper->ChildCount(), 0u);
    const engine::Ref<Gameplay> before = game;
    screen.OnSkipClick();
    EXPECT_EQ(Get<Profile>().UnlockSkinIndex(), 1);
    ExpectNextRun(before);
}

} // namespace
