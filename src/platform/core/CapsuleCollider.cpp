/*
 * Turns a capsule's local fields into a world segment plus radius and tests other capsules against
 * it. The setters only mark the cached shape stale. RefreshWorldShape must therefore run before
 * WorldShapeOverlapsCapsule, which the base class ensures through EnsureFresh.
 */
#include "platform/core/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = Clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
}

Bounds CapsuleCollider::RefreshWorldShape(const Transform& transform) const {
    // A level file may carry any number; read it as the nearest axis.
    const int axis = Clamp(direction_, 0, 2);
    const Vec3 s = transform.LossyScale();
    const float along = std::fabs(s[axis]);
    const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    worldRadius_ = std::fabs(radius_) * across;
    // The end spheres take one radius off each half: height 2 and radius 0.5 at scale 1 leave 0.5.
    // The floor of 0 collapses a short capsule to a sphere.
    const float halfSegment = std::max(std::fabs(height_) * along * 0.5f - worldRadius_, 0.0f);
    Vec3 localAxis = Vec3::Zero();
    localAxis[axis] = 1.0f;
    const Vec3 center = transform.TransformPoint(center_);
    // Rotation alone keeps the axis at unit length; halfSegment already includes the scale.
    const Vec3 worldAxis = transform.Rotation() * localAxis;
    worldA_ = center - worldAxis * halfSegment;
    worldB_ = center + worldAxis * halfSegment;
    Bounds box = Bounds::FromMinMax(Min(worldA_, worldB_), Max(worldA_, worldB_));
    // Expand splits its amount between both sides, so twice the radius moves each face out by one.
    box.Expand(2.0f * worldRadius_);
    return box;
}

bool CapsuleCollider::WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const {
    return Touches(SqDistanceSegmentSegment(p0, p1, worldA_, worldB_), radius + worldRadius_);
}

} // namespace engine
