#include "track/road/LinearPath.h"

#include <cstddef>

namespace RoadCreator {

using engine::Vec3;

Vec3 LinearPath::GetPointAtTime(float t) const {
    if (points.size() < 2) return Vec3::Zero();
    return engine::LerpUnclamped(points[0], points[1], t);
}

void LinearPath::CalculateEvenlySpacedPoints() {
    // A zero spacing would ask for infinitely many samples.
    if (points.size() < 2 || !(spacing > 0.0f)) return;
    const Vec3 p0 = points[0];
    const Vec3 p1 = points[1];
    const Vec3 direction = engine::Normalize(p1 - p0);
    const int n = engine::CeilToInt(engine::Distance(p0, p1) / spacing);

    // Both lists start afresh so that they always pair up one to one.
    evenlySpacedPoints.assign(1, p0);
    tangents.assign(1, direction);
    evenlySpacedPoints.reserve(static_cast<std::size_t>(n) + 1);
    tangents.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i < n; ++i) {
        evenlySpacedPoints.push_back(engine::Lerp(p0, p1, static_cast<float>(i) / static_cast<float>(n)));
        tangents.push_back(direction);
    }
    // p1 itself rather than Lerp(p0, p1, 1): p0 + (p1 - p0) can round off p1, and the road's
    // last sample must be the designer's end point.
    if (n < 1) return;
    evenlySpacedPoints.push_back(p1);
    tangents.push_back(direction);
}

} // namespace RoadCreator
