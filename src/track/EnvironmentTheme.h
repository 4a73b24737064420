#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Which variant of the scenery a level shows. The value indexes EnvironmentPart::themes.
enum class EnvironmentTheme : int32_t {
    BlueCity = 0,
    PurpleCity = 1,
    Abstract = 2,
    ConeAbstract = 3,
    Water = 4,
};

// Number of themes.
constexpr int ENVIRONMENT_THEME_COUNT = 5;

// The theme's name as level files write it ("PurpleCity").
std::string_view EnvironmentThemeName(EnvironmentTheme theme);
// The theme of a name, or nothing for an unknown name.
std::optional<EnvironmentTheme> EnvironmentThemeFromName(std::string_view name);
