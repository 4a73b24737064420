/*
 * Checks the advert facade: when it lets an interstitial through, what becomes of a rewarded
 * advert's callback, and where the unit ids come from. Init starts the interstitial interval and
 * loads the settings, so most tests call it first. Requests are followed through the analytics
 * events, which are sent even with no network, and through a fake network's counters when one is
 * joined. AdsSettingTest swaps the asset folder to control what Init reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/core/Time.h"
#include "services/Ads.h"
#include "services/FakeAdsProvider.h"
#include "services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using services_testing::FakeAdsProvider;
using Names = std::vector<std::string>;

class AdsTest : public services_testing::ServicesFixture {
protected:
    // How many of the events sent so far have this name.
    static long Sent(const std::string& name) {
        const Names names = EventNames();
        return std::count(names.begin(), names.end(), name);
    }
    // Gives the facade a test network.
    static FakeAdsProvider& JoinNetwork(Ads& ads) {
        auto network = std::make_unique<FakeAdsProvider>();
        // Keeps a reference before ownership moves to the facade.
        FakeAdsProvider& joined = *network;
        ads.SetProvider(std::move(network));
        return joined;
    }
};

// The calls fall at 0, 29.9 and 30.1 seconds after Init, so only the last two, made back to back,
// are reported. A request alone does not restart the interval; an opened advert does.
TEST_F(AdsTest, InterstitialsWaitThirtySecondsOfRealTimeThenAreReportedOnEveryCall) {
    Ads& ads = Get<Ads>();
    ads.Init();
    ads.ShowInterstitial();
    RunSeconds(29.9f);
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 0);

    RunSeconds(0.2f);
    ads.ShowInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 2) << "nothing opened, so the interval never restarts";
    EXPECT_EQ(log->Count(LogLevel::Error, "tovrane NoAds"), 0u);
}

TEST_F(AdsTest, TheIntervalRunsOnRealTimeAndRestartsWithInitAndWithAnOpenedAdvert) {
    Ads& ads = Get<Ads>();
    ads.Init();
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(31.0f);
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 1) << "a paused game still counts real time";

    // Init restarts the interval, so the count stays at 1 although the last interval had run out.
    ads.Init(); // the next level
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 1);

    RunSeconds(31.0f);
    // Called directly in place of a network. The 31 seconds just passed would have allowed a
    // request, so the refusal that follows comes from this call.
    ads.HandleOnAdOpened(nullptr, {});
    EXPECT_EQ(EventNames().back(), "shown_interstitial");
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 1) << "an opened advert starts a new interval";
    RunSeconds(30.1f);
    ads.ShowInterstitial();
    EXPECT_EQ(Sent("request_interstitial"), 2);
}

// The no-ads check comes before the interval check: the call at 0 seconds logs its line just like
// the one at 31, which makes two.
TEST_F(AdsTest, NoAdsRefusesWithItsLineEvenInsideTheInterval) {
    Ads& ads = Get<Ads>();
    Get<Profile>().SetNoAds(true);
    ads.Init();
    // Drops earlier lines so that the count covers only the two calls below.
    log->Clear();
    ads.ShowInterstitial();
    RunSeconds(31.0f);
    ads.ShowInterstitial();
    EXPECT_EQ(log->Count(LogLevel::Error, "tovrane NoAds"), 2u);
    EXPECT_EQ(Sent("request_interstitial"), 0);
}

TEST_F(AdsTest, WithoutANetworkARewardedRequestIsReportedAndItsCallbackNeverRuns) {
    Ads& ads = Get<Ads>();
    ads.Init();
    int calls = 0;
    ads.ShowRewardedAd([&](bool) { ++calls; }, "");
    Step(10);
    // Closing an advert now would run a callback that had been kept, so a count of 0 shows it was
    // dropped.
    ads.HandleRewardedAdClosed(nullptr, {});
    EXPECT_EQ(EventNames(), Names{"request_reward"});
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ads.RewardCallback()) << "the callback is not kept";
}

// The first close takes the callback and passes it true; the second finds none, so the reward
// cannot be given twice.
TEST_F(AdsTest, AClosedRewardedAdvertRunsThePendingCallbackOnce) {
    Ads& ads = Get<Ads>();
    std::vector<bool> results;
    ads.SetRewardCallback([&](bool earned) { results.push_back(earned); });
    ads.HandleRewardedAdClosed(nullptr, {});
    ads.HandleRewardedAdClosed(nullptr, {});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ads.RewardCallback());
}

// The shipped asset assets/AdsSetting.json gives the units.
TEST_F(AdsTest, PreloadsNeedTheSettingsAndGoToTheNetworkWithTheAndroidUnits) {
    Ads& ads = Get<Ads>();
    FakeAdsProvider& network = JoinNetwork(ads);
    ads.RequestInterstitial();
    ads.RequestRewardAd();
    EXPECT_TRUE(network.interstitialLoads.empty()) << "no settings before Init";

    ads.Init();
    ads.RequestInterstitial();
    ads.RequestRewardAd();
    // Exactly one load of each kind means the requests before Init were dropped, not queued, and
    // that Init itself preloads nothing.
    EXPECT_EQ(network.interstitialLoads, (std::vector<AdRequest>{{"test-android-interstitial-0001", ""}}));
    EXPECT_EQ(network.rewardedLoads, (std::vector<AdRequest>{{"test-android-rewarded-0001", ""}}));
}

TEST_F(AdsTest, WithANetworkTheRewardedCallbackRunsOnceWithWhetherTheRewardWasEarned) {
    Ads& ads = Get<Ads>();
    FakeAdsProvider& network = JoinNetwork(ads);
    ads.Init();

    std::vector<bool> results;
    for (const bool earned : {true, false}) {
        ads.ShowRewardedAd([&](bool reward) { results.push_back(reward); }, "");
        network.CloseRewarded(earned);
        // A second close for the same advert must add nothing, so two adverts leave two results.
        ads.HandleRewardedAdClosed(&network, {});
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(network.rewardedShows, 2);
    EXPECT_EQ(Sent("request_reward"), 2);

    // No time has been run since Init, so the interval still holds; after 30.1 seconds the same
    // call reaches the network.
    ads.ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 0) << "refused by the interval";
    RunSeconds(30.1f);
    ads.ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
}

// The settings asset comes from an asset folder of the test's own.
class AdsSettingTest : public AdsTest {
protected:
    // The roots are switched before a test calls Init, so the shipped settings are not picked up.
    void SetUp() override {
        AdsTest::SetUp();
        assets = testing_support::MakeTempDir("babyrun-ads");
        engine::AssetFiles::SetRoots({assets});
    }
    void TearDown() override {
        AdsTest::TearDown();
        // The roots are global, so they are put back for later tests before the folder is deleted.
        engine::AssetFiles::ResetRoots();
        fs::remove_all(assets);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Init; each call replaces the earlier content.
    void WriteAsset(const std::string& text) const { std::ofstream(assets / "AdsSetting.json") << text; }

    fs::path assets;
};

// Each Init reads the asset afresh: a missing file gives the defaults, a partial one overrides
// only its own members, and one with a wrong type is rejected whole.
TEST_F(AdsSettingTest, InitLoadsTheAssetAndFallsBackToTheTestUnits) {
    Ads& ads = Get<Ads>();
    EXPECT_FALSE(ads.Setting().has_value());
    ads.Init();
    EXPECT_EQ(ads.Setting(), AdsSetting{}) << "no asset: the test units";
    EXPECT_EQ(log->Lines().size(), 0u) << "silently";

    WriteAsset(R"({"androidRewardedId":"r-1","iosInterstitialId":"i-2"})");
    ads.Init();
    AdsSetting expected;
    expected.androidRewardedId = "r-1";
    expected.iosInterstitialId = "i-2";
    EXPECT_EQ(ads.Setting(), expected) << "members the asset lacks keep the test units";

    // A number where a string belongs. The result is the plain defaults, so r-1 and i-2 from the
    // previous load do not linger.
    WriteAsset(R"({"androidRewardedId":7})");
    ads.Init();
    EXPECT_EQ(ads.Setting(), AdsSetting{});
    EXPECT_EQ(log->Count(LogLevel::Warning, "AdsSetting"), 1u);
}

} // namespace
