#pragma once
// CapsuleCollider: a capsule around `center` in the object's local space, `height` long from
// end to end along the local axis `direction` (0 = x, 1 = y, 2 = z), with spherical ends of
// `radius`. In the world the height scales with the object's scale along that axis and the
// radius with the larger of the other two; a height below twice the radius makes a sphere.

#include "platform/core/Collider.h"

namespace engine {

class CapsuleCollider final : public ComponentT<CapsuleCollider, Collider> {
public:
    // Shape, in local space.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    // Axis 0, 1 or 2; other values are clamped into that range.
    void SetDirection(int axis);

    // Lists center, radius, height and direction.
    void Fields(FieldVisitor& v) override;

protected:
    Bounds RefreshWorldShape(const Transform& transform) const override;
    bool WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const override;

private:
    // Designer fields (with the base's center).
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;

    // World shape: the segment between the centres of the two end spheres.
    mutable Vec3 worldA_;
    mutable Vec3 worldB_;
    mutable float worldRadius_ = 0;
};

} // namespace engine
