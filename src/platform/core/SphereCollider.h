#pragma once
// SphereCollider: a sphere of `radius` around `center` in the object's local space; in the
// world its radius grows with the largest axis of the object's lossy scale.

#include "platform/core/Collider.h"

namespace engine {

class SphereCollider final : public ComponentT<SphereCollider, Collider> {
public:
    // Shape, in local space.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    // Lists center and radius.
    void Fields(FieldVisitor& v) override;

protected:
    Bounds RefreshWorldShape(const Transform& transform) const override;
    bool WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const override;

private:
    // Designer fields (with the base's center).
    float radius_ = 0.5f;

    // World shape.
    mutable Vec3 worldCenter_;
    mutable float worldRadius_ = 0;
};

} // namespace engine
