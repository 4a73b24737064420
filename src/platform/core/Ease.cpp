/*
 * Turns linear tween progress into eased progress and converts between curve ids and their text
 * names. EaseValue clamps its input and evaluates the short formulas itself, handing bounce and
 * elastic to helpers. Both name lookups scan one table, so a curve absent from it cannot be read
 * by name. Nothing here keeps mutable state.
 */
#include "platform/core/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

// How far the back curves swing past their ends (10 % overshoot).
constexpr float BACK_OVERSHOOT = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before, meeting 1 at their peaks.
    constexpr float N = 7.5625f;
    // N is D squared, so the first arc reaches exactly 1 at t = 1/D; each later offset makes its
    // arc start at 1 too, e.g. 0.25 + 0.75 at t = 1/D.
    constexpr float D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // The formula alone gives about 1.0005 at t = 1, so the end is returned directly.
    if (t >= 1.0f) return 1.0f;
    constexpr float PERIOD = 2.0f * PI / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * PERIOD) + 1.0f;
}

struct NamedEase {
    std::string_view name;
    Ease ease;
};

constexpr std::array<NamedEase, 10> NAMES{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InOutSine", Ease::InOutSine},
    {"OutCubic", Ease::OutCubic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"OutBounce", Ease::OutBounce},
    {"OutElastic", Ease::OutElastic},
}};

// Lower-case letters and digits only, so "Out_Back" and "outback" compare equal.
std::string Folded(std::string_view name) {
    std::string out;
    // The casts matter: a negative char passed to these functions is undefined behaviour.
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // Progress still to go; Out curves are In curves mirrored through it, e.g. InOutQuad at 0.75
    // gives 1 - 2 * 0.0625 = 0.875.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(PI * t));
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InBack:
            // Negative until t passes about 0.63.
            return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
        case Ease::OutBack:
            return 1.0f - u * u * ((BACK_OVERSHOOT + 1.0f) * u - BACK_OVERSHOOT);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            return OutElastic(t);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string wanted = Folded(name);
    for (const NamedEase& n : NAMES)
        if (Folded(n.name) == wanted) return n.ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const NamedEase& n : NAMES)
        if (n.ease == ease) return n.name;
    return "Linear";
}

} // namespace engine
