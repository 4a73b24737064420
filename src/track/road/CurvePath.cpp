#include "track/road/CurvePath.h"

#include <cmath>

namespace RoadCreator {

using engine::Vec3;

namespace {

// The three control points, read once so the fine walk does not re-check the list.
struct Controls {
    Vec3 p0, p1, p2;
};

Vec3 PointOnCurve(const Controls& c, float t) {
    const float u = 1.0f - t;
    return u * u * c.p0 + 2.0f * u * t * c.p1 + t * t * c.p2;
}

Vec3 CurveDerivative(const Controls& c, float t) {
    return 2.0f * (1.0f - t) * (c.p1 - c.p0) + 2.0f * t * (c.p2 - c.p1);
}

// The same arithmetic as engine::Distance, written here so the fine walk (millions of steps
// on a long road) can inline it.
float FineDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Number of fine steps of the walk, from the sum (not the mean) of the control points. The
// points are taken relative to P0: measured from the group path's origin the estimate grows
// with the corner's distance from it, and a corner 1.6 km down the road would be walked in
// millions of steps (90 ms for a 2 km road) for samples that barely move.
int Divisions(const Controls& c, float resolution) {
    const Vec3 sum = c.p0 + c.p1 + c.p2;
    const float estimate = engine::Distance(c.p0, sum) + engine::Distance(c.p2, sum);
    return engine::CeilToInt(estimate * resolution * 10.0f);
}

} // namespace

Vec3 CurvePath::GetPointAtTime(float t) const { return GetPointOnCurve(t); }

Vec3 CurvePath::GetPointOnCurve(float t) const {
    if (points.size() < 3) return Vec3::Zero();
    return PointOnCurve({points[0], points[1], points[2]}, t);
}

Vec3 CurvePath::EvaluateCurveDerivative(float t) const {
    if (points.size() < 3) return Vec3::Zero();
    return CurveDerivative({points[0], points[1], points[2]}, t);
}

void CurvePath::CalculateEvenlySpacedPoints() {
    // A zero spacing would drop samples forever at the first fine step.
    if (points.size() < 3 || !(spacing > 0.0f)) return;
    const Controls controls{points[0], points[1], points[2]};
    evenlySpacedPoints.assign(1, controls.p0);
    // The first tangent is the raw derivative, at its full length; the group path's
    // orientation blends lean towards it.
    tangents.assign(1, CurveDerivative(controls, 0.0f));
    // The walk measures its fine steps relative to P0. Far from the group path's origin the
    // estimate asks for steps only a few float steps long, and measured in place their
    // rounding would add up to samples bunched far closer than `spacing`.
    const Controls relative{Vec3::Zero(), controls.p1 - controls.p0, controls.p2 - controls.p0};
    // The walk runs on locals (kept in registers over millions of fine steps on a long road)
    // and leaves its final state in the fields.
    Vec3 previous = relative.p0;
    float walked = 0.0f;
    const int divisions = Divisions(relative, resolution);
    for (int k = 1; k <= divisions; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(divisions);
        const Vec3 q = PointOnCurve(relative, t);
        walked += FineDistance(previous, q);
        while (walked >= spacing) {
            const float overshoot = walked - spacing;
            const Vec3 sample = q + engine::Normalize(previous - q) * overshoot;
            evenlySpacedPoints.push_back(controls.p0 + sample);
            // Taken beyond q by overshoot / spacing in curve parameter, not at the sample
            // itself; kept, since the road's orientation is built from these.
            tangents.push_back(engine::Normalize(CurveDerivative(controls, t + overshoot / spacing)));
            walked = overshoot;
            previous = sample;
        }
        previous = q;
    }
    previousPoints = controls.p0 + previous;
    distanceSinceLastEvenPoint = walked;
}

} // namespace RoadCreator
