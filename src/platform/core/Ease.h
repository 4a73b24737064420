#pragma once
// Easing curves of the tween library: each maps the linear progress of a tween (0..1) to the
// eased progress. Back and elastic curves leave 0..1 on the way; every curve starts at 0 and
// ends at exactly 1.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the library's default: quick start, gentle arrival
    InOutQuad,
    InOutSine,
    OutCubic,
    InBack,
    OutBack, // overshoots past 1 near the end, then settles
    OutBounce,
    OutElastic,
};

// The ease a tween gets when none is set.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// The ease named in a level file ("linear", "OutBack", "out_back": case and separators do not
// matter), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

// The ease's name as EaseFromName reads it back ("OutBack").
std::string_view EaseName(Ease ease);

} // namespace engine
