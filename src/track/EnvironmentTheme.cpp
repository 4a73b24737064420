/*
 * Converts themes to names and back through one table, whose order must match the enum's values
 * because the index is the value.
 */
#include "track/EnvironmentTheme.h"

#include <array>

namespace {

constexpr std::array<std::string_view, ENVIRONMENT_THEME_COUNT> NAMES{"BlueCity", "PurpleCity", "Abstract",
                                                                      "ConeAbstract", "Water"};

} // namespace

std::string_view EnvironmentThemeName(EnvironmentTheme theme) {
    const auto index = static_cast<size_t>(theme);
    // A negative value becomes a huge index in the cast, so it also gives "?".
    return index < NAMES.size() ? NAMES[index] : std::string_view("?");
}

std::optional<EnvironmentTheme> EnvironmentThemeFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<EnvironmentTheme>(i);
    // Matching is exact, so "water" finds no theme.
    return std::nullopt;
}
