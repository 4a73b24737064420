#pragma once

#include "platform/core/Vec3.h"

// A rotation as a unit quaternion (x, y, z vector part, w scalar part). Angles are degrees.
// The formulas are the ordinary ones: a positive angle about +y turns +z (forward) towards +x
// (right), a positive angle about +x turns forward towards down.
namespace engine {

struct Quat {
    // Components; the default is the identity rotation.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The identity rotation.
    constexpr Quat() = default;
    // A quaternion from its raw components (not normalised).
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // No rotation.
    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation from Euler angles in degrees, applied about z first, then x, then y
    // (q = qy * qx * qz): roll, then pitch, then heading.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float xDeg, float yDeg, float zDeg);

    // Rotation of angleDeg about axis (need not be unit); identity for a zero axis.
    static Quat AngleAxis(float angleDeg, Vec3 axis);

    // Rotation whose forward (+z) axis is along forward and whose up axis is as close to up
    // as possible. Zero forward gives identity; forward parallel to up still gives a rotation
    // with the right forward axis (the shortest turn from world forward).
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    // Shortest rotation turning direction from onto direction to.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    // Exact comparison of components; see ApproxEqual for rotations.
    constexpr bool operator==(const Quat&) const = default;
};

// Composition: (a * b) applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

// Four-component dot product.
constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The inverse rotation (conjugate divided by the squared norm); identity for a zero quaternion.
Quat Inverse(Quat q);

// q scaled to unit length; identity when q is (nearly) zero.
Quat Normalize(Quat q);

// Angle in degrees (0..180) of the rotation that turns a into b.
float Angle(Quat a, Quat b);

// Euler angles in degrees, each in [0, 360), such that Quat::Euler(ToEuler(q)) is q again.
// The x angle is kept within [0, 90] or [270, 360); at x = +-90 all heading goes into y.
Vec3 ToEuler(Quat q);

// Spherical interpolation along the shorter arc, t clamped to 0..1; result is unit.
Quat Slerp(Quat a, Quat b, float t);

// Spherical interpolation along the shorter arc, t taken as is.
Quat SlerpUnclamped(Quat a, Quat b, float t);

// Normalised linear interpolation along the shorter arc, t clamped to 0..1: cheaper than
// Slerp, not constant speed.
Quat Lerp(Quat a, Quat b, float t);

// Turns from towards to by at most maxDegreesDelta, without overshooting.
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);

// The rotated forward (+z), up (+y) and right (+x) axes.
constexpr Vec3 Forward(Quat q) { return q * Vec3::Forward(); }
constexpr Vec3 Up(Quat q) { return q * Vec3::Up(); }
constexpr Vec3 Right(Quat q) { return q * Vec3::Right(); }

// True when a and b describe the same rotation within eps per component; q and -q are equal.
bool ApproxEqual(Quat a, Quat b, float eps = 1e-5f);

} // namespace engine
