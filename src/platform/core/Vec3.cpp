#include "platform/core/Vec3.h"

#include <cmath>

namespace engine {

float Vec3::Length() const { return std::sqrt(SqrLength()); }

Vec3 Vec3::Normalized() const { return Normalize(*this); }

float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

Vec3 Normalize(Vec3 v) {
    const float length = v.Length();
    if (length <= EPSILON) return Vec3::Zero();
    return v / length;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 toTarget = target - current;
    const float distance = toTarget.Length();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = onNormal.SqrLength();
    if (sqrLength < EPSILON * EPSILON) return Vec3::Zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

float Angle(Vec3 a, Vec3 b) {
    // atan2 of |a x b| and a . b keeps full precision near 0 and 180 degrees, where acos of
    // the normalised dot product loses it.
    if (a.SqrLength() <= EPSILON * EPSILON || b.SqrLength() <= EPSILON * EPSILON) return 0.0f;
    return std::atan2(Cross(a, b).Length(), Dot(a, b)) * RAD2_DEG;
}

} // namespace engine
