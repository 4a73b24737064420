#pragma once
// Outside links of the game, kept in one place so a release changes them once.

#include <string_view>

struct GameLinks {
    // The game's store page, shared in invitations
    static constexpr std::string_view STORE_PAGE =
        "https://www.babyrun.game/store/details?id=com.babyrun.game";
    // The publisher's social page ("like us")
    static constexpr std::string_view SOCIAL_PAGE = "https://www.babyrun.game/community";
    // The privacy policy
    static constexpr std::string_view PRIVACY_PAGE = "https://www.babyrun.game/privacy";
    // The publisher's page in the store: its other games
    static constexpr std::string_view PUBLISHER_PAGE = "https://www.babyrun.game/store/developer?id=babyrun";
    // Another game of the publisher's, which the menu's rate-us prompt recommends
    static constexpr std::string_view OTHER_GAME_PAGE =
        "https://www.babyrun.game/store/details?id=com.babyrun.puzzle";
    // The game's page in the other app store
    static constexpr std::string_view OTHER_STORE_PAGE = "https://www.babyrun.game/appstore/babyrun";
};
