#pragma once
// AdsProvider: an advert network behind the game's facades (Ads, AdsManager). Without one,
// the facades report requests and show nothing.
//
// A provider reports back on the main thread: Ads::HandleOnAdOpened when an interstitial has
// opened, and the `closed` callback of ShowRewarded when a rewarded video has closed.

#include <functional>
#include <string>

#include "services/AdRequest.h"

class AdsProvider {
public:
    // Told when a rewarded video closes: whether the player watched it to the reward.
    using RewardClosed = std::function<void(bool earned)>;

    virtual ~AdsProvider() = default;

    // Starts the network with the publishing app id (publishing builds only).
    virtual void Initialize(const std::string& appId) = 0;
    // Starts loading a rewarded video; replaces one loading or loaded.
    virtual void LoadRewarded(const AdRequest& request) = 0;
    // Starts loading an interstitial; replaces one loading or loaded.
    virtual void LoadInterstitial(const AdRequest& request) = 0;
    // Whether an advert of that kind is loaded and can be shown.
    virtual bool IsRewardedLoaded() const = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    // Shows the loaded rewarded video; `closed` is called once, when it closes.
    virtual void ShowRewarded(RewardClosed closed) = 0;
    // Shows the loaded interstitial.
    virtual void ShowInterstitial() = 0;
};
