#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Scalar helpers shared by the whole game. Angles are in degrees unless a name says otherwise.
namespace engine {

// Constants
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2_RAD = PI / 180.0f;
inline constexpr float RAD2_DEG = 180.0f / PI;
// Lengths at or below this are treated as "no direction" when normalising.
inline constexpr float EPSILON = 0.00001f;

// Limits value to [min, max].
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Integer version of Clamp.
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// a + b held within the 32-bit range: a counter that reaches its largest (or smallest) value
// stays there instead of wrapping round.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

// Limits value to [0, 1].
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// a + (b - a) * t with t taken as is, so t outside 0..1 extrapolates.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// a + (b - a) * t with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, as a factor clamped to 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// True when a and b differ by less than a millionth of the larger magnitude (or a few float
// epsilons near zero), so the comparison scales with the numbers compared.
bool Approximately(float a, float b);

// Moves current towards target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);

// Wraps t into [0, length); negative t wraps from the top.
float Repeat(float t, float length);

// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);

// Lerp between angles the short way round; t clamped to 0..1.
float LerpAngle(float a, float b, float t);

// 1 for zero and positive values, -1 for negative ones (zero counts as positive on purpose:
// callers use it as a direction and never want a zero direction).
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Rounds to the nearest whole number; exact halves go to the even neighbour (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2, -1.5 -> -2), independent of the floating-point rounding mode.
float RoundHalfEven(float f);

// Largest integer not above f.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }

// Smallest integer not below f.
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

// Nearest integer, halves to even (see RoundHalfEven).
inline int RoundToInt(float f) { return static_cast<int>(RoundHalfEven(f)); }

// Interpolates from -> to with an ease-in and ease-out (cubic 3t^2 - 2t^3); t clamped to 0..1.
// Note the arguments are the two end values, not the two edges of a step function.
constexpr float SmoothStep(float from, float to, float t) {
    const float c = Clamp01(t);
    const float s = c * c * (3.0f - 2.0f * c);
    return LerpUnclamped(from, to, s);
}

} // namespace engine
