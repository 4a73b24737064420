#include "services/Ads.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "profile/Profile.h"
#include "services/Analytics.h"
#include "services/Utils.h"

namespace {

void Report(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

} // namespace

void Ads::Init() {
    adsSetting = AdsSetting::Load();
    interstitialTime = Now();
}

void Ads::ShowRewardedAd(Callback callback, const std::string& /*placementName*/) {
    Report("request_reward");
    if (!provider) return;
    rewardCallback = std::move(callback);
    // The facade may be gone by the time the video closes (the app quitting).
    provider->ShowRewarded([self = engine::Ref<Ads>(this)](bool earned) {
        if (Ads* ads = self.Get()) ads->OnRewardedClosed(earned);
    });
}

void Ads::ShowInterstitial() {
    const Profile* profile = Profile::Instance();
    if (profile && profile->NoAds()) {
        engine::Log::Error("tovrane NoAds");
        return;
    }
    if (Now() - interstitialTime < static_cast<float>(interstitialIntervalTime)) return;
    // The interval restarts only when an interstitial actually opens, so without a network
    // every later request of the level is reported.
    Report("request_interstitial");
    if (provider) provider->ShowInterstitial();
}

void Ads::HandleOnAdOpened(const AdsProvider* /*sender*/, const AdEventArgs& /*args*/) {
    Report("shown_interstitial");
    interstitialTime = Now();
}

void Ads::HandleRewardedAdClosed(const AdsProvider* /*sender*/, const AdEventArgs& /*args*/) {
    // Cleared before the call, so a callback that asks for another advert keeps the new one.
    Callback callback = std::move(rewardCallback);
    rewardCallback = nullptr;
    if (callback) callback(true);
}

void Ads::RequestInterstitial() {
    if (!adsSetting || !provider) return;
    const bool android = Utils::AndroidPlatform();
    provider->LoadInterstitial(
        {android ? adsSetting->androidInterstitialId : adsSetting->iosInterstitialId, {}});
}

void Ads::RequestRewardAd() {
    if (!adsSetting || !provider) return;
    const bool android = Utils::AndroidPlatform();
    provider->LoadRewarded({android ? adsSetting->androidRewardedId : adsSetting->iosRewardedId, {}});
}

void Ads::OnRewardedClosed(bool earned) {
    if (earned) return HandleRewardedAdClosed(provider.get(), {});
    Callback callback = std::move(rewardCallback);
    rewardCallback = nullptr;
    if (callback) callback(false);
}
