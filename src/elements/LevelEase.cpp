#include "elements/LevelEase.h"

#include <optional>
#include <string>

namespace {
// The names a level file may give, for the error line.
std::string EaseNames() {
    std::string names;
    for (int i = 0; i <= int(engine::Ease::OutElastic); ++i)
        names += (names.empty() ? "" : ", ") + std::string(engine::EaseName(engine::Ease(i)));
    return "an ease name (" + names + ")";
}
} // namespace

void from_json(const nlohmann::json& j, LevelEase& ease) {
    const std::optional<engine::Ease> named =
        j.is_string() ? engine::EaseFromName(j.get_ref<const std::string&>()) : std::nullopt;
    // The value itself goes into the line, so a misspelt name is easy to spot.
    if (!named)
        throw nlohmann::json::type_error::create(302, "expected " + EaseNames() + ", got " + j.dump(), &j);
    ease.value = *named;
}

void to_json(nlohmann::json& j, const LevelEase& ease) { j = std::string(engine::EaseName(ease.value)); }
