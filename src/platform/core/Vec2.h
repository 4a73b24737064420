#pragma once

#include "platform/core/Mathf.h"

// A 2D vector of floats: screen points, anchored interface positions, texture coordinates.
namespace engine {

struct Vec2 {
    // Components
    float x = 0.0f;
    float y = 0.0f;

    // The zero vector.
    constexpr Vec2() = default;
    // A vector from its components.
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // (0, 0).
    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    // (1, 1).
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    // Euclidean length.
    float Length() const;
    // Squared length, for comparisons without a square root.
    constexpr float SqrLength() const { return x * x + y * y; }

    // Component-wise arithmetic and scaling.
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }

    // Exact comparison; use a tolerance in tests of computed values.
    constexpr bool operator==(const Vec2&) const = default;
};

// Scaling with the scalar on the left.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Dot product.
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Distance between two points.
float Distance(Vec2 a, Vec2 b);

// a + (b - a) * t, t taken as is.
constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// a + (b - a) * t with t clamped to 0..1.
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

} // namespace engine
