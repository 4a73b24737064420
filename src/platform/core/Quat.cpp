#include "platform/core/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Above this dot product two unit quaternions are so close that slerp's sin(theta) divisor
// loses precision; the normalised lerp is indistinguishable there.
constexpr float SLERP_LINEAR_THRESHOLD = 0.9995f;

// Rotation from an orthonormal basis given as its three columns (right, up, forward).
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Branch on the largest diagonal term so the square root never sees a tiny number. One
    // reciprocal instead of three divisions, and no final normalisation (the basis is
    // orthonormal, so the result is a unit quaternion to float precision): the road lookups
    // build a rotation per call.
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        const float inv = 1.0f / s;
        return Quat{(m21 - m12) * inv, (m02 - m20) * inv, (m10 - m01) * inv, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        const float inv = 1.0f / s;
        return Quat{0.25f * s, (m01 + m10) * inv, (m02 + m20) * inv, (m21 - m12) * inv};
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        const float inv = 1.0f / s;
        return Quat{(m01 + m10) * inv, 0.25f * s, (m12 + m21) * inv, (m02 - m20) * inv};
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    const float inv = 1.0f / s;
    return Quat{(m02 + m20) * inv, (m12 + m21) * inv, 0.25f * s, (m10 - m01) * inv};
}

// Normalize of Vec3 (zero at length <= EPSILON), inlined here for LookRotation's hot path.
inline Vec3 Unit(Vec3 v) {
    const float sq = v.x * v.x + v.y * v.y + v.z * v.z;
    if (sq <= EPSILON * EPSILON) return Vec3::Zero();
    const float inv = 1.0f / std::sqrt(sq);
    return {v.x * inv, v.y * inv, v.z * inv};
}

// Degrees wrapped into [0, 360) after the conversion to float.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

constexpr Quat Negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Normalised component-wise lerp; b must already be on a's side of the sphere.
Quat NlerpSameHemisphere(Quat a, Quat b, float t) {
    return Normalize({LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t),
                      LerpUnclamped(a.w, b.w, t)});
}

float MaxComponentDifference(Quat a, Quat b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z), std::fabs(a.w - b.w)});
}

} // namespace

Quat Quat::Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The product qy * qx * qz of the three turns about y, x and z, multiplied out, with no
    // normalising: spinning bars call this every frame. A turn about one axis (the usual
    // spin) leaves two angles at 0, whose sines are skipped.
    const auto half = [](float deg, float& s, float& c) {
        if (deg == 0.0f) {
            s = 0.0f;
            c = 1.0f;
            return;
        }
        const float h = deg * DEG2_RAD * 0.5f;
        s = std::sin(h);
        c = std::cos(h);
    };
    float sx, cx, sy, cy, sz, cz;
    half(xDeg, sx, cx);
    half(yDeg, sy, cy);
    half(zDeg, sz, cz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::AngleAxis(float angleDeg, Vec3 axis) {
    const Vec3 unit = Normalize(axis);
    if (unit == Vec3::Zero()) return Identity();
    const float half = angleDeg * DEG2_RAD * 0.5f;
    const Vec3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Unit(forward);
    if (f == Vec3::Zero()) return Identity();
    // Only up's direction matters to the cross product's, so it is not normalised first.
    const Vec3 right = Unit(Cross(up, f));
    // Up along forward (or no up at all) leaves the roll undefined; any rotation with the
    // right forward axis will do, and the shortest turn from world forward is the calmest.
    if (right == Vec3::Zero()) return FromToRotation(Vec3::Forward(), f);
    return FromBasis(right, Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
    const float d = Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vec3 axis = Cross(a, Vec3::Right());
        if (axis.SqrLength() < 1e-6f) axis = Cross(a, Vec3::Up());
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Cross(a, b);
    return Normalize(Quat{c.x, c.y, c.z, 1.0f + d});
}

Quat Inverse(Quat q) {
    const float norm = Dot(q, q);
    if (norm <= 0.0f) return Quat::Identity();
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Quat Normalize(Quat q) {
    const float length = std::sqrt(Dot(q, q));
    if (length <= EPSILON) return Quat::Identity();
    const float inv = 1.0f / length;
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

float Angle(Quat a, Quat b) {
    // atan2 of the relative rotation's vector and scalar parts stays precise for tiny angles.
    const Quat r = Inverse(a) * b;
    const float vectorLength = Vec3{r.x, r.y, r.z}.Length();
    return 2.0f * std::atan2(vectorLength, std::fabs(r.w)) * RAD2_DEG;
}

Vec3 ToEuler(Quat q) {
    const Quat n = Normalize(q);
    // Rotation matrix entries in double: near x = +-90 the angles come from small differences.
    const double x = n.x, y = n.y, z = n.z, w = n.w;
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r01 = 2.0 * (x * y - z * w);
    const double r10 = 2.0 * (x * y + z * w);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - x * w);
    const double r20 = 2.0 * (x * z - y * w);
    const double r21 = 2.0 * (y * z + x * w);
    // R = Ry * Rx * Rz: roll comes from the second row, pitch from its third entry, and
    // heading from what is left once the roll is taken out, so the three stay consistent.
    const double cosX = std::hypot(r10, r11);
    const bool gimbalLock = cosX < 1e-5;
    const double roll = gimbalLock ? 0.0 : std::atan2(r10, r11);
    const double pitch = std::atan2(-r12, cosX);
    const double sinZ = std::sin(roll), cosZ = std::cos(roll);
    const double heading = std::atan2(r21 * sinZ - r20 * cosZ, r00 * cosZ - r01 * sinZ);
    constexpr double TO_DEGREES = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * TO_DEGREES), WrapDegrees(heading * TO_DEGREES),
            WrapDegrees(roll * TO_DEGREES)};
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = Negated(b);
        d = -d;
    }
    if (d > SLERP_LINEAR_THRESHOLD) return NlerpSameHemisphere(a, b, t);
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quat Lerp(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return NlerpSameHemisphere(a, b, Clamp01(t));
}

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

bool ApproxEqual(Quat a, Quat b, float eps) {
    return std::min(MaxComponentDifference(a, b), MaxComponentDifference(a, Negated(b))) <= eps;
}

} // namespace engine
