#pragma once
// AdsManager: a wrapper around the advert network that keeps one rewarded video and one
// interstitial loaded and shows them on request. A scene component with its own single
// instance; none of the game's screens call it yet. Without a provider it loads and shows
// nothing.

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdRequest.h"
#include "services/AdsProvider.h"

class AdsManager : public engine::ComponentT<AdsManager> {
public:
    // Ids of the publishing build
    static constexpr std::string_view PUBLISHING_APP_ID = "babyrun-app-7f3a9c21";
    static constexpr std::string_view PUBLISHING_REWARDED_ID = "babyrun-rewarded-4d2e8b10";
    static constexpr std::string_view PUBLISHING_INTERSTITIAL_ID = "babyrun-interstitial-91c6f035";
    // The network's test units, and the device that asks for test adverts
    static constexpr std::string_view TEST_REWARDED_ID = "test-android-rewarded";
    static constexpr std::string_view TEST_INTERSTITIAL_ID = "test-android-interstitial";
    static constexpr std::string_view TEST_DEVICE_ID = "5E1F0C2A9B7D4E3F8A6C1B2D3E4F5A6B";
    // Name of the object made when no manager exists
    static constexpr std::string_view OBJECT_NAME = "Ads";

    // The live manager; else one found in the loaded scenes; else a new object "Ads" with one.
    static AdsManager* Instance();

    // Designer-set: true for publishing ids and network start-up, false for the test units
    bool publishingApp = false;

    // Loads a rewarded video / an interstitial for this build's unit.
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    // Shows the loaded advert of that kind, if it is loaded, then loads the next in any case.
    void DiplayRewardVideo();
    void LoadIntestellarAds();
    // Whether the network reports an advert of that kind as loaded.
    bool IsRewardedVideoLoaded() const;
    bool IsIntestellarLoaded() const;

    // The advert network; null (the default) loads and shows nothing.
    void SetProvider(std::unique_ptr<AdsProvider> adsProvider) { provider = std::move(adsProvider); }
    AdsProvider* Provider() const { return provider.get(); }

    // Survives scene loads from its creation on.
    void Awake() override;
    // Starts the network (publishing builds), then loads one advert of each kind.
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // A load request for `unitId`, naming the test device in test builds.
    AdRequest BuildRequest(std::string_view unitId) const;

    // The advert network, if any
    std::unique_ptr<AdsProvider> provider;
    // The manager Instance hands out
    static inline engine::Ref<AdsManager> instance;
};
