#pragma once
// Outside links of the game, kept in one place so a release changes them once.

#include <string_view>

struct GameLinks {
    // The game's store page, shared in invitations
    static constexpr std::string_view STORE_PAGE =
        "https://www.babyrun.game/store/details?id=com.babyrun.game";
    // The publisher's social page ("like us")
    static constexpr std::string_view SOCIAL_PAGE = "https://www.babyrun.game/community";
};
