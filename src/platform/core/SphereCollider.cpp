/*
 * Derives a world-space sphere from the local fields and the transform; the capsule test reads
 * only that cached sphere, so a refresh must come first.
 */
#include "platform/core/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    v("center", center_);
    v("radius", radius_);
}

Bounds SphereCollider::RefreshWorldShape(const Transform& transform) const {
    const Vec3 s = transform.LossyScale();
    worldCenter_ = transform.TransformPoint(center_);
    // Mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives 1.5.
    worldRadius_ = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {worldCenter_, Vec3::One() * worldRadius_};
}

bool SphereCollider::WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const {
    return Touches(SqDistancePointSegment(worldCenter_, p0, p1), radius + worldRadius_);
}

} // namespace engine
