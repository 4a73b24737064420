#pragma once

#include "platform/core/Mat4.h"
#include "platform/core/Vec3.h"

// An axis-aligned box given by its center and extents (half its size on each axis).
// Contains and Intersects count the surface as inside, so touching boxes intersect.
namespace engine {

struct Bounds {
    // Shape
    Vec3 center;
    Vec3 extents;

    // An empty box at the origin.
    constexpr Bounds() = default;
    // A box from its center and its extents (half sizes, not sizes).
    constexpr Bounds(Vec3 center_, Vec3 extents_) : center(center_), extents(extents_) {}

    // The box spanning two corners (in any order).
    static Bounds FromMinMax(Vec3 min, Vec3 max);
    // The box of a given full size around center (what collider sizes give).
    static constexpr Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }

    // Corners and full size.
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    // Grows the box to include a point.
    void Encapsulate(Vec3 point);
    // Grows the box to include another box.
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (half of it on each side).
    void Expand(float amount);

    // True when point is inside or on the surface.
    bool Contains(Vec3 point) const;
    // True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(Vec3 point) const;

    constexpr bool operator==(const Bounds&) const = default;
};

// World box around the box b transformed by the affine matrix m (the box of its eight
// transformed corners).
Bounds TransformBounds(const Mat4& m, const Bounds& b);

} // namespace engine
