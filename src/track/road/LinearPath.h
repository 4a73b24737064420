#pragma once

#include "track/road/Path.h"

namespace RoadCreator {

// A straight piece from points[0] to points[1]: samples at most `spacing` apart, the last one
// exactly on the end point, every tangent the same unit direction.
class LinearPath : public Path {
public:
    // points[0] + t * (points[1] - points[0]); zero without two points.
    engine::Vec3 GetPointAtTime(float t) const override;
    // Fills ceil(length / spacing) + 1 samples; does nothing without two points or with a
    // spacing that is not positive.
    void CalculateEvenlySpacedPoints() override;
};

} // namespace RoadCreator
