#pragma once
// An advert network for tests: records what it was asked and lets the test close adverts.

#include <string>
#include <vector>

#include "services/AdsProvider.h"

namespace services_testing {

class FakeAdsProvider : public AdsProvider {
public:
    void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
    void LoadRewarded(const AdRequest& request) override { rewardedLoads.push_back(request); }
    void LoadInterstitial(const AdRequest& request) override { interstitialLoads.push_back(request); }
    bool IsRewardedLoaded() const override { return rewardedReady; }
    bool IsInterstitialLoaded() const override { return interstitialReady; }
    void ShowRewarded(RewardClosed closed) override {
        ++rewardedShows;
        pendingClose = std::move(closed);
    }
    void ShowInterstitial() override { ++interstitialShows; }

    // The player closes the rewarded video the provider shows.
    void CloseRewarded(bool earned) {
        RewardClosed closed = std::move(pendingClose);
        pendingClose = nullptr;
        if (closed) closed(earned);
    }

    // What was asked
    std::vector<std::string> initializedWith;
    std::vector<AdRequest> rewardedLoads;
    std::vector<AdRequest> interstitialLoads;
    int rewardedShows = 0;
    int interstitialShows = 0;
    // What the network reports as loaded
    bool rewardedReady = false;
    bool interstitialReady = false;

private:
    RewardClosed pendingClose;
};

} // namespace services_testing
