#pragma once
// The skins a baby can wear; saved in the profile as the integer value.

#include <cstdint>
#include <string_view>

enum class PlayerSkin : int32_t { Default = 0, Dress2 = 1, Dress3 = 2, Dress4 = 3, Dress5 = 4 };

// The enumerator's name ("Dress2"), or "" for a value outside the enumeration.
constexpr std::string_view ToString(PlayerSkin skin) {
    switch (skin) {
        case PlayerSkin::Default:
            return "Default";
        case PlayerSkin::Dress2:
            return "Dress2";
        case PlayerSkin::Dress3:
            return "Dress3";
        case PlayerSkin::Dress4:
            return "Dress4";
        case PlayerSkin::Dress5:
            return "Dress5";
    }
    return "";
}
