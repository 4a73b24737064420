#pragma once
// An ease of the tween library as a designer field: level files name it ("Linear",
// "OutBack", "out_back"; case and separators do not matter) instead of giving a number.

#include <nlohmann/json.hpp>

#include "platform/core/Ease.h"

struct LevelEase {
    engine::Ease value = engine::Ease::Linear;

    // Reads as the ease itself wherever the tween library wants one.
    operator engine::Ease() const { return value; }
    bool operator==(const LevelEase&) const = default;
};

// From a level file: the ease's name; anything else is an error naming the known eases.
void from_json(const nlohmann::json& j, LevelEase& ease);
// To the developer overlay: the ease's name.
void to_json(nlohmann::json& j, const LevelEase& ease);
