/*
 * Builds, grows, tests and transforms axis-aligned boxes held as a center and half sizes. Growing
 * goes through the corners and back by FromMinMax. The overlap and distance tests work axis by
 * axis from center and extents.
 */
#include "platform/core/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    // Sorting per axis keeps extents from going negative: corners (4, 0, 0) and (0, 2, 2) give
    // center (2, 1, 1), extents (2, 1, 1).
    const Vec3 low = engine::Min(min, max);
    const Vec3 high = engine::Max(min, max);
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(engine::Min(Min(), point), engine::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += Vec3::One() * (amount * 0.5f); }

bool Bounds::Contains(Vec3 point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    for (int i = 0; i < 3; ++i) {
        if (point[i] < low[i] || point[i] > high[i]) return false;
    }
    return true;
}

bool Bounds::Intersects(const Bounds& other) const {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(center[i] - other.center[i]) > extents[i] + other.extents[i]) return false;
    }
    return true;
}

float Bounds::SqrDistance(Vec3 point) const {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Negative while the point is within the box on this axis; squaring it would add false
        // distance.
        const float outside = std::fabs(point[i] - center[i]) - extents[i];
        if (outside > 0.0f) sum += outside * outside;
    }
    return sum;
}

Bounds TransformBounds(const Mat4& m, const Bounds& b) {
    // Each world half size is the sum of the box's half sizes projected through |M|, which is
    // the extent of the eight corners without transforming them one by one.
    Vec3 extents;
    for (int row = 0; row < 3; ++row) {
        // Without the absolute value, terms of opposite sign would cancel. A quarter turn about z
        // makes extents (1, 2, 3) into (2, 1, 3).
        for (int col = 0; col < 3; ++col) extents[row] += std::fabs(m.At(row, col)) * b.extents[col];
    }
    return {m.MultiplyPoint3x4(b.center), extents};
}

} // namespace engine
