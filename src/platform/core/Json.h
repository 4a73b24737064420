#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Quat.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// The JSON value type of the game's data files.
using Json = nlohmann::json;
// The same with members kept in insertion order, for files whose member order matters.
using OrderedJson = nlohmann::ordered_json;

// Parse `text`; nullopt on malformed input, with the reason (and "line L, column C" when the
// parser knows where it stopped) stored in *error when error is given. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// The same, keeping members in file order.
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

// Conversions of the math types for nlohmann's get<T>() and assignment. Reading a value of the
// wrong shape throws the library's type_error or out_of_range, as the library's own types do.
// Vec2 and Vec3 read [x, y(, z)] or {"x":…, "y":…(, "z":…)} and are written as arrays; a Quat
// is Euler angles in degrees, [x, y, z]; an Rgba reads "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
// with channels in 0..1, and is written as [r, g, b, a] so that it reads back exactly.
namespace json_detail {

// Raise the library's own error for a value of the wrong shape.
template <typename BasicJson>
[[noreturn]] void WrongShape(const BasicJson& j, const char* expected) {
    throw BasicJson::type_error::create(302, std::string("expected ") + expected + ", found " + j.type_name(),
                                        &j);
}

// Read `count` floats from an array of exactly that size or an object with the named members.
template <typename BasicJson, std::size_t N>
void ReadFloats(const BasicJson& j, const char* const (&names)[N], float* out, const char* expected) {
    if (j.is_array()) {
        if (j.size() != N) WrongShape(j, expected);
        for (std::size_t i = 0; i < N; ++i) out[i] = j[i].template get<float>();
        return;
    }
    if (!j.is_object()) WrongShape(j, expected);
    for (std::size_t i = 0; i < N; ++i) out[i] = j.at(names[i]).template get<float>();
}

} // namespace json_detail

template <typename BasicJson>
void to_json(BasicJson& j, const Vec2& v) {
    j = BasicJson::array({v.x, v.y});
}

template <typename BasicJson>
void from_json(const BasicJson& j, Vec2& v) {
    float c[2];
    json_detail::ReadFloats(j, {"x", "y"}, c, "[x, y] or {x, y}");
    v = Vec2{c[0], c[1]};
}

template <typename BasicJson>
void to_json(BasicJson& j, const Vec3& v) {
    j = BasicJson::array({v.x, v.y, v.z});
}

template <typename BasicJson>
void from_json(const BasicJson& j, Vec3& v) {
    float c[3];
    json_detail::ReadFloats(j, {"x", "y", "z"}, c, "[x, y, z] or {x, y, z}");
    v = Vec3{c[0], c[1], c[2]};
}

template <typename BasicJson>
void to_json(BasicJson& j, const Quat& q) {
    to_json(j, ToEuler(q));
}

template <typename BasicJson>
void from_json(const BasicJson& j, Quat& q) {
    if (!j.is_array()) json_detail::WrongShape(j, "Euler degrees [x, y, z]");
    Vec3 degrees;
    from_json(j, degrees);
    q = Quat::Euler(degrees);
}

template <typename BasicJson>
void to_json(BasicJson& j, const Rgba& c) {
    j = BasicJson::array({c.r, c.g, c.b, c.a});
}

template <typename BasicJson>
void from_json(const BasicJson& j, Rgba& c) {
    constexpr const char* EXPECTED = "\"#RRGGBB[AA]\" or [r, g, b(, a)]";
    if (j.is_string()) {
        const auto parsed = Rgba::FromHex(j.template get_ref<const typename BasicJson::string_t&>());
        if (!parsed) json_detail::WrongShape(j, EXPECTED);
        c = *parsed;
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) json_detail::WrongShape(j, EXPECTED);
    const float alpha = j.size() == 4 ? j[3].template get<float>() : 1.0f;
    c = Rgba{j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>(), alpha};
}

} // namespace engine
