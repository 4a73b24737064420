/*
 * Float helpers for tolerant comparison, stepping, wrapping and rounding; PingPong and the angle
 * functions are built on Repeat, so they depend on its range.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cfloat>

namespace engine {

bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, FLT_EPSILON * 8.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // The clamp catches the rounding case where t is a hair below a multiple of length.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 after wrapping at 6 and gives 3 - |4 - 3| = 2, on the way back
    // down.
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // line turns into -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float RoundHalfEven(float f) {
    const float below = std::floor(f);
    const float fraction = f - below; // exact for every float
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    const bool belowIsEven = std::fmod(below, 2.0f) == 0.0f;
    return belowIsEven ? below : below + 1.0f;
}

} // namespace engine
