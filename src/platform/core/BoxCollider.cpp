#include "platform/core/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    v("center", center_);
    v("size", size_);
}

Bounds BoxCollider::RefreshWorldShape(const Transform& transform) const {
    worldCenter_ = transform.TransformPoint(center_);
    worldRotation_ = transform.Rotation();
    worldHalf_ = Abs(Scale(transform.LossyScale(), size_)) * 0.5f;
    // The world box of an oriented box: each world axis gets the reach of the three box axes.
    const Vec3 extents = Abs(worldRotation_ * Vec3{worldHalf_.x, 0, 0}) +
                         Abs(worldRotation_ * Vec3{0, worldHalf_.y, 0}) +
                         Abs(worldRotation_ * Vec3{0, 0, worldHalf_.z});
    return {worldCenter_, extents};
}

bool BoxCollider::WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const {
    // In the box's own frame the box is axis-aligned around the origin.
    const Quat toLocal = Inverse(worldRotation_);
    const Vec3 a = toLocal * (p0 - worldCenter_);
    const Vec3 b = toLocal * (p1 - worldCenter_);
    return Touches(SqDistanceSegmentBox(a, b, worldHalf_), radius);
}

} // namespace engine
