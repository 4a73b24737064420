#pragma once
// AdsSetting: the advert settings asset "AdsSetting" (assets/AdsSetting.json), the ad unit ids
// per platform. A fresh one holds the network's test unit ids.

#include <optional>
#include <string>
#include <string_view>

struct AdsSetting {
    // Asset name in the resource store.
    static constexpr std::string_view ASSET_NAME = "AdsSetting";

    // Android ad units
    std::string androidRewardedId = "test-android-rewarded";
    std::string androidInterstitialId = "test-android-interstitial";
    // iPhone ad units
    std::string iosRewardedId = "test-ios-rewarded";
    std::string iosInterstitialId = "test-ios-interstitial";

    // The asset; a fresh setting when there is none, and also (with a warning) when the asset
    // is not an object of strings. Members the asset lacks keep the fresh values.
    static AdsSetting Load();
    // The setting of an asset text; nullopt, with the reason in *error, when it is unusable.
    static std::optional<AdsSetting> FromJson(std::string_view text, std::string* error = nullptr);

    bool operator==(const AdsSetting&) const = default;
};
