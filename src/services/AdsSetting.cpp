/*
 * Turns the settings asset into ad unit ids, starting from the struct's test ids. Load reads the
 * text and passes it to FromJson, which sends each id through ReadId. The first failure ends the
 * parse with nullopt, and Load logs the reason and returns the defaults.
 */
#include "services/AdsSetting.h"

#include <utility>

#include "platform/core/AssetFiles.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {

// Reads one string member when present; false when it is there but not a string.
bool ReadId(const engine::Json& object, const char* name, std::string& out, std::string* error) {
    const auto it = object.find(name);
    // Absence is no error: out keeps its default.
    if (it == object.end()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("member \"") + name + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

AdsSetting AdsSetting::Load() {
    const auto text = engine::AssetFiles::ReadText(ASSET_NAME, ".json");
    // A missing asset is normal and gives the defaults without a warning.
    if (!text) return {};
    std::string error;
    if (auto setting = FromJson(*text, &error)) return std::move(*setting);
    engine::Log::Warning(
        engine::Format("The asset {0} is not usable ({1}); using the test ad units", ASSET_NAME, error));
    return {};
}

std::optional<AdsSetting> AdsSetting::FromJson(std::string_view text, std::string* error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    AdsSetting setting;
    // One bad member rejects the whole asset: with a valid androidRewardedId and iosRewardedId set
    // to 5, the id already read is dropped too.
    const bool ok = ReadId(*parsed, "androidRewardedId", setting.androidRewardedId, error) &&
                    ReadId(*parsed, "androidInterstitialId", setting.androidInterstitialId, error) &&
                    ReadId(*parsed, "iosRewardedId", setting.iosRewardedId, error) &&
                    ReadId(*parsed, "iosInterstitialId", setting.iosInterstitialId, error);
    if (!ok) return std::nullopt;
    return setting;
}
