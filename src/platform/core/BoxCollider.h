#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local space; in the
// world it turns with the object and stretches with its lossy scale.

#include "platform/core/Collider.h"
#include "platform/core/Quat.h"

namespace engine {

class BoxCollider final : public ComponentT<BoxCollider, Collider> {
public:
    // Shape, in local space.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

    // Lists center and size.
    void Fields(FieldVisitor& v) override;

protected:
    Bounds RefreshWorldShape(const Transform& transform) const override;
    bool WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const override;

private:
    // Designer fields (with the base's center).
    Vec3 size_ = Vec3::One();

    // World shape: an oriented box.
    mutable Vec3 worldCenter_;
    mutable Quat worldRotation_;
    mutable Vec3 worldHalf_;
};

} // namespace engine
