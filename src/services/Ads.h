#pragma once
// Ads: the advert facade the screens call, one instance reached through Singleton. Every
// request is reported to analytics. Interstitials are suppressed by the profile's NoAds flag
// and throttled to one interval of real time.
//
// Without an advert provider (the default) nothing is shown: a rewarded request is reported
// and its callback never runs, so rewarded offers do not pay out. With one, the facade forwards
// the requests and the provider's notifications come back into HandleOnAdOpened and
// HandleRewardedAdClosed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "services/AdEventArgs.h"
#include "services/AdsProvider.h"
#include "services/AdsSetting.h"

class Ads : public Singleton<Ads> {
public:
    // Told whether the player watched the rewarded advert to the end and earns the reward.
    using Callback = std::function<void(bool)>;

    // Loads the settings and starts the interstitial interval; every game-scene load calls it,
    // so the interval restarts with every level.
    void Init();

    // Asks for a rewarded advert (callers pass an empty placement name).
    void ShowRewardedAd(Callback callback, const std::string& placementName);
    // Asks for an interstitial: refused with "tovrane NoAds" when the profile has no ads, and
    // silently while the interval since the last opened one (or Init) has not passed.
    void ShowInterstitial();
    // The network's notification that an advert has opened: reported, and the interval restarts.
    void HandleOnAdOpened(const AdsProvider* sender, const AdEventArgs& args);
    // The network's notification that a rewarded advert has closed with its reward: the pending
    // callback runs with true, at most once.
    void HandleRewardedAdClosed(const AdsProvider* sender, const AdEventArgs& args);
    // Preloads; they do nothing before Init has loaded the settings.
    void RequestInterstitial();
    void RequestRewardAd();

    // The callback of the pending rewarded advert.
    const Callback& RewardCallback() const { return rewardCallback; }
    void SetRewardCallback(Callback callback) { rewardCallback = std::move(callback); }
    // Start of the current interstitial interval, in real seconds since the engine started.
    float InterstitialTime() const { return interstitialTime; }
    void SetInterstitialTime(float seconds) { interstitialTime = seconds; }
    // Minimum real seconds between interstitial requests.
    int InterstitialIntervalTime() const { return interstitialIntervalTime; }
    void SetInterstitialIntervalTime(int seconds) { interstitialIntervalTime = seconds; }
    // The settings Init loaded; absent before Init.
    const std::optional<AdsSetting>& Setting() const { return adsSetting; }

    // The advert network to forward to; null (the default) shows nothing.
    void SetProvider(std::unique_ptr<AdsProvider> adsProvider) { provider = std::move(adsProvider); }
    AdsProvider* Provider() const { return provider.get(); }

private:
    // A rewarded video the provider showed has closed.
    void OnRewardedClosed(bool earned);

    // The pending rewarded advert
    Callback rewardCallback;
    // Settings, loaded by Init
    std::optional<AdsSetting> adsSetting;
    // Interstitial throttle
    float interstitialTime = 0;
    int interstitialIntervalTime = 30;
    // The advert network, if any
    std::unique_ptr<AdsProvider> provider;
};
