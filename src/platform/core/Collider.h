#pragma once
// Collider: the base of the shapes that physics queries find. A collider takes part while it
// is enabled on an object that is active in a loaded scene; its world shape follows the
// object's transform (position, rotation and lossy scale) and is cached until the transform
// or the shape changes.

#include <cstdint>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"

namespace engine {

class Transform;

class Collider : public Component {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    // The layer of the collider's object; layer masks select by it.
    int Layer() const;
    // The world box around the shape.
    const Bounds& WorldBounds() const;
    // True when the shape overlaps or touches the capsule of `radius` around segment p0-p1
    // (a sphere when p0 == p1).
    bool OverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Recomputes the world shape from the transform and returns its world box.
    virtual Bounds RefreshWorldShape(const Transform& transform) const = 0;
    // The exact test against the world shape (fresh when called).
    virtual bool WorldShapeOverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const = 0;
    // Derived classes call this when a shape field changes.
    void ShapeChanged() { cachedVersion_ = 0; }

    // Distances the shapes are tested with.
    static float SqDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);
    static float SqDistanceSegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);
    // Squared distance from segment a-b to the box of half extents `half` centred on the origin.
    static float SqDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 half);
    // Whether a squared distance counts as contact with the summed radii; touching does, with
    // a hundredth of a millimetre to spare for rounding.
    static bool Touches(float sqDistance, float radii);

    // Designer field shared by every shape (listed by each shape's Fields).
    Vec3 center_ = Vec3::Zero();

private:
    friend class Physics;

    void EnsureFresh() const;

    // World box, valid while cachedVersion_ equals the transform's version (0: stale).
    mutable Bounds bounds_;
    mutable uint32_t cachedVersion_ = 0;

    // Registration with Physics: the place in the query order, given at the first one.
    uint64_t order_ = 0;
    bool registered_ = false;
};

} // namespace engine
