#pragma once
// The persisted profile record; held only by Profile. The members, in this order, are the
// members of the save file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/PlayerSkin.h"

struct UserData {
    bool noAds = false;
    bool firstOpen = true;
    bool rateShowed = false;
    int32_t coins = 0;
    int32_t level = 1;
    PlayerSkin currentSkin = PlayerSkin::Default;
    std::vector<PlayerSkin> ownedSkins;
    float skinProgress = 0.0f;
    int32_t unlockSkinIndex = 0;
    int32_t keyAmount = 0;
    // Members of the file that this version does not know (a later version's, say), as name
    // and compact JSON value, in file order: written back after the ten, so nothing is lost.
    std::vector<std::pair<std::string, std::string>> otherMembers;

    // The record as one compact JSON object, members in the order above (the other members
    // last).
    std::string ToJson() const;
    // A record from the save file's text; none (with the reason in error) when it cannot be read.
    static std::optional<UserData> FromJson(std::string_view text, std::string* error = nullptr);
};
