#pragma once

#include "platform/core/Mathf.h"

// A 3D vector of floats. World units are metres; x is right, y is up, z is forward.
namespace engine {

struct Vec3 {
    // Components
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // The zero vector.
    constexpr Vec3() = default;
    // A vector from its components.
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // The axis directions of the world frame.
    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    // Euclidean length.
    float Length() const;
    // Squared length, for comparisons without a square root.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // Unit vector along this one, or zero when the length is at most EPSILON.
    Vec3 Normalized() const;

    // Component by index 0..2 (x, y, z); any other index reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // Component-wise arithmetic and scaling.
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }

    // Exact comparison; use a tolerance in tests of computed values.
    constexpr bool operator==(const Vec3&) const = default;
};

// Scaling with the scalar on the left.
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Dot product.
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Cross product with the usual formula; in the world frame Cross(Forward, Up) is Left.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Distance between two points.
float Distance(Vec3 a, Vec3 b);

// Unit vector along v, or zero when its length is at most EPSILON (0.00001).
Vec3 Normalize(Vec3 v);

// a + (b - a) * t, t taken as is.
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// a + (b - a) * t with t clamped to 0..1.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Component-wise product.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Component-wise minimum.
constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

// Component-wise maximum.
constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Moves current towards target by at most maxDistanceDelta without overshooting.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);

// The part of v along onNormal (need not be unit); zero when onNormal is (nearly) zero.
Vec3 Project(Vec3 v, Vec3 onNormal);

// v with its part along planeNormal removed.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);

// Unsigned angle between two directions in degrees, 0..180; 0 when either is (nearly) zero.
float Angle(Vec3 a, Vec3 b);

} // namespace engine
