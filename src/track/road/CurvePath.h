#pragma once

#include "track/road/Path.h"

namespace RoadCreator {

// A corner piece: the quadratic Bezier curve from points[0] bending towards points[1] (which
// it does not pass through) to points[2]. Sampled by walking a fine polyline of the curve and
// dropping a sample every `spacing` walked; what is left after the last sample is dropped.
class CurvePath : public Path {
public:
    // Same as GetPointOnCurve.
    engine::Vec3 GetPointAtTime(float t) const override;
    // Walks the curve and fills the samples; does nothing with fewer than three points or
    // a spacing that is not positive.
    void CalculateEvenlySpacedPoints() override;

    // B(t) = (1 - t)^2 P0 + 2 (1 - t) t P1 + t^2 P2, no clamping; zero without three points.
    engine::Vec3 GetPointOnCurve(float t) const;
    // B'(t) = 2 (1 - t) (P1 - P0) + 2 t (P2 - P1), no clamping; zero without three points.
    engine::Vec3 EvaluateCurveDerivative(float t) const;

private:
    // Working state of the sampling walk
    engine::Vec3 previousPoints;             // last point visited: a fine point or the last sample
    float distanceSinceLastEvenPoint = 0.0f; // walked since the last sample was dropped
};

} // namespace RoadCreator
