/*
 * Checks how the advert manager is found or created, what it asks of its network on its first
 * frame, and how showing an advert leads to loading the next. PlaceManager puts a manager on an
 * object and hands it a fake network that records the calls, and Step then runs the first frame.
 * The build flag and the network have to be set before that frame, because initialization and the
 * first loads happen in it. Tests that call Instance with no placed manager get one without a
 * network.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "services/AdsManager.h"
#include "services/FakeAdsProvider.h"
#include "services/ServicesFixture.h"

namespace {

using services_testing::FakeAdsProvider;

class AdsManagerTest : public services_testing::ServicesFixture {
protected:
    // A manager placed on a screen object, with a test network, before its first frame.
    FakeAdsProvider& PlaceManager(bool publishingApp) {
        // Adding the component does not start it yet, which leaves room to set the flag and the
        // network below.
        manager = Make("Screen")->AddComponent<AdsManager>();
        manager->publishingApp = publishingApp;
        auto owned = std::make_unique<FakeAdsProvider>();
        // The reference is taken before the move because owned is empty afterwards; the manager
        // then owns the network, so the reference lives only as long as the manager keeps it.
        FakeAdsProvider& network = *owned;
        manager->SetProvider(std::move(owned));
        return network;
    }

    // Stays null in a test that has not called PlaceManager.
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, InstanceIsThePlacedManagerElseANewSurvivingObjectNamedAds) {
    AdsManager* created = AdsManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject()->Name(), "Ads");
    EXPECT_EQ(created->GetGameObject()->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(AdsManager::Instance(), created);

    // Destroyed at once, not at the end of the frame, so the next Instance call has to look again
    // and find the placed manager.
    engine::DestroyImmediate(created->GetGameObject());
    PlaceManager(false);
    EXPECT_EQ(AdsManager::Instance(), manager) << "a destroyed manager is not handed out";
}

TEST_F(AdsManagerTest, TheFirstFrameLoadsOneAdvertOfEachKindForTheBuild) {
    struct Case {
        bool publishingApp;
        std::vector<std::string> initialized;
        AdRequest rewarded;
        AdRequest interstitial;
    };
    const std::string device(AdsManager::TEST_DEVICE_ID);
    // The test build skips initialization and sends its requests with the test device, while the
    // publishing build initializes once with its app id and uses its own units.
    const Case cases[] = {
        {false, {}, {"test-android-rewarded", device}, {"test-android-interstitial", device}},
        {true,
         {std::string(AdsManager::PUBLISHING_APP_ID)},
         {std::string(AdsManager::PUBLISHING_REWARDED_ID), ""},
         {std::string(AdsManager::PUBLISHING_INTERSTITIAL_ID), ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publishingApp ? "publishing" : "test build");
        // Each case has a network of its own, so the manager left from the first case cannot add
        // to the second one's records.
        FakeAdsProvider& network = PlaceManager(c.publishingApp);
        EXPECT_TRUE(network.rewardedLoads.empty()) << "not before the first frame";
        Step();
        EXPECT_EQ(network.initializedWith, c.initialized);
        EXPECT_EQ(network.rewardedLoads, std::vector<AdRequest>{c.rewarded});
        EXPECT_EQ(network.interstitialLoads, std::vector<AdRequest>{c.interstitial});
    }
    EXPECT_EQ(std::string(AdsManager::TEST_DEVICE_ID).size(), 32u);
}

// The first frame makes load 1 of each kind. A call with nothing ready shows nothing but makes
// load 2; with an advert ready it shows once and makes load 3. Despite its name,
// LoadIntestellarAds also shows the interstitial.
TEST_F(AdsManagerTest, ShowingDisplaysOnlyALoadedAdvertAndAlwaysLoadsTheNext) {
    FakeAdsProvider& network = PlaceManager(false);
    Step();
    manager->DiplayRewardVideo();
    manager->LoadIntestellarAds();
    EXPECT_EQ(network.rewardedShows, 0);
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_EQ(network.rewardedLoads.size(), 2u);
    EXPECT_EQ(network.interstitialLoads.size(), 2u);

    network.rewardedReady = network.interstitialReady = true;
    EXPECT_TRUE(manager->IsRewardedVideoLoaded());
    EXPECT_TRUE(manager->IsIntestellarLoaded());
    manager->DiplayRewardVideo();
    manager->LoadIntestellarAds();
    EXPECT_EQ(network.rewardedShows, 1);
    EXPECT_EQ(network.interstitialShows, 1);
    EXPECT_EQ(network.rewardedLoads.size(), 3u);
    EXPECT_EQ(network.interstitialLoads.size(), 3u);
}

// Every call here has to cope with a missing network, the first frame included.
TEST_F(AdsManagerTest, WithoutANetworkNothingIsLoadedOrShown) {
    AdsManager* alone = AdsManager::Instance();
    ASSERT_NE(alone, nullptr);
    Step();
    alone->DiplayRewardVideo();
    alone->LoadIntestellarAds();
    EXPECT_FALSE(alone->IsRewardedVideoLoaded());
    EXPECT_FALSE(alone->IsIntestellarLoaded());
}

} // namespace
