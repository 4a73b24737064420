/*
 * Keeps adverts in supply: Start requests one of each kind, and each show call ends by requesting
 * the next. Requests pass through BuildRequest, and publishingApp decides both the unit id and
 * whether a test device is named. Every path checks the provider for null first.
 */
#include "services/AdsManager.h"

#include <string>

#include "platform/core/GameObject.h"

AdsManager* AdsManager::Instance() {
    if (instance) return instance.Get();
    instance = engine::FindObjectOfType<AdsManager>();
    if (instance) return instance.Get();
    engine::GameObject* object = engine::GameObject::Create(std::string(OBJECT_NAME));
    if (!object) return nullptr;
    instance = object->AddComponent<AdsManager>();
    return instance.Get();
}

void AdsManager::RequestRewardBasedVideo() {
    if (!provider) return;
    provider->LoadRewarded(BuildRequest(publishingApp ? PUBLISHING_REWARDED_ID : TEST_REWARDED_ID));
}

void AdsManager::RequestInterstitial() {
    if (!provider) return;
    provider->LoadInterstitial(
        BuildRequest(publishingApp ? PUBLISHING_INTERSTITIAL_ID : TEST_INTERSTITIAL_ID));
}

void AdsManager::DiplayRewardVideo() {
    // Nobody waits for this reward: the facade Ads carries the rewarded callbacks.
    if (IsRewardedVideoLoaded()) provider->ShowRewarded([](bool) {});
    // Runs even when nothing was shown, so a load that failed earlier is tried again; by the
    // provider's contract it also replaces one still loading.
    RequestRewardBasedVideo();
}

void AdsManager::LoadIntestellarAds() {
    if (IsIntestellarLoaded()) provider->ShowInterstitial();
    RequestInterstitial();
}

bool AdsManager::IsRewardedVideoLoaded() const { return provider && provider->IsRewardedLoaded(); }

bool AdsManager::IsIntestellarLoaded() const { return provider && provider->IsInterstitialLoaded(); }

void AdsManager::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

void AdsManager::Start() {
    // The provider must be set before this runs: SetProvider itself neither initializes the
    // network nor requests adverts.
    if (publishingApp && provider) provider->Initialize(std::string(PUBLISHING_APP_ID));
    RequestRewardBasedVideo();
    RequestInterstitial();
}

void AdsManager::Fields(engine::FieldVisitor& v) { v("publishingApp", publishingApp); }

AdRequest AdsManager::BuildRequest(std::string_view unitId) const {
    return {std::string(unitId), publishingApp ? std::string() : std::string(TEST_DEVICE_ID)};
}
