#include "platform/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
// Value() uses the top 24 bits: exactly what a float's mantissa holds, so 1 is reachable.
constexpr std::uint32_t VALUE_BITS = 24;
constexpr float VALUE_SCALE = 1.0f / static_cast<float>((1u << VALUE_BITS) - 1u);
// Shorter candidates are rejected before normalising, where rounding would bend the direction.
constexpr float MIN_DIRECTION_SQR_LENGTH = 1e-8f;

// The interpolation clamps so that rounding can never step outside [min, max].
float Between(float min, float max, float t) {
    if (t >= 1.0f) return max;
    const float value = min + (max - min) * t;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

} // namespace

void RandomSource::Seed(std::uint32_t seed, std::uint64_t stream) {
    // The increment must be odd; doubling the stream number keeps every stream distinct.
    increment_ = (stream << 1u) | 1u;
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t RandomSource::Next() {
    const std::uint64_t old = state_;
    state_ = old * MULTIPLIER + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // The span of [INT_MIN, INT_MAX) still fits 32 unsigned bits. Rejecting the low end of the
    // 64-bit product removes the bias a plain modulo would have (Lemire's method).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t threshold = (0u - span) % span;
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    while (static_cast<std::uint32_t>(product) < threshold)
        product = static_cast<std::uint64_t>(Next()) * span;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32u));
}

float RandomSource::Range(float min, float max) { return Between(min, max, Value()); }

float RandomSource::Value() { return static_cast<float>(Next() >> (32u - VALUE_BITS)) * VALUE_SCALE; }

Vec3 RandomSource::InsideUnitSphere() {
    // Rejection from the cube keeps the points uniform over the ball's volume.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return Vec3{x, y, z};
    }
}

Vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return Vec2{x, y};
    }
}

Vec3 RandomSource::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float sqrLength = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sqrLength < MIN_DIRECTION_SQR_LENGTH) continue;
        const float length = std::sqrt(sqrLength);
        return Vec3{p.x / length, p.y / length, p.z / length};
    }
}

Quat RandomSource::Rotation() {
    // Shoemake's subgroup algorithm: three uniform numbers give a uniform unit quaternion.
    const float u1 = Value();
    const float angle2 = 2.0f * std::numbers::pi_v<float> * Value();
    const float angle3 = 2.0f * std::numbers::pi_v<float> * Value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    Quat q;
    q.x = a * std::sin(angle2);
    q.y = a * std::cos(angle2);
    q.z = b * std::sin(angle3);
    q.w = b * std::cos(angle3);
    return q;
}

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

} // namespace engine
