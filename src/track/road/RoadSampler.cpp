/*
 * Builds one sample list for a whole road by walking its segments in order. Every segment after
 * the first lays its corner and then its straight, and each piece is placed from the last sample
 * and direction left by the piece before, so the order cannot change.
 */
#include "track/road/RoadSampler.h"

#include <utility>

#include "track/road/CurvePath.h"
#include "track/road/LinearPath.h"

namespace RoadCreator {

using engine::Vec3;

std::optional<RoadSamples> RoadSampler::Generate(const std::vector<Vec3>& points, float turnCurvePercent) {
    if (points.size() < 2) return std::nullopt;
    RoadSampler sampler(points, turnCurvePercent);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) sampler.AddSegment(i);
    // A single 80-unit straight gives 161 samples and so a length of 80.5.
    sampler.road.length = static_cast<float>(sampler.road.evenlySpacedPoints.size()) * SPACING;
    return std::move(sampler.road);
}

RoadSampler::RoadSampler(const std::vector<Vec3>& points_, float turnCurvePercent_)
    : points(points_), turnCurvePercent(turnCurvePercent_) {}

void RoadSampler::AddSegment(std::size_t i) {
    startPoint = i == 0;
    endPoint = i + 2 == points.size();
    rightPoint = engine::Lerp(points[i], points[i + 1], turnCurvePercent);
    if (!startPoint) {
        leftPoint = NextPieceStart();
        CurvePath corner;
        corner.Create({leftPoint, points[i], rightPoint}, SPACING, RESOLUTION);
        Append(corner);
    }
    // After a corner this is not rightPoint: the curve walk drops its remainder, so its last
    // sample can fall short of that point.
    const Vec3 start = startPoint ? points[0] : NextPieceStart();
    const Vec3 end = endPoint ? points[i + 1] : engine::Lerp(points[i + 1], points[i], turnCurvePercent);
    LinearPath straight;
    straight.Create({start, end}, SPACING, RESOLUTION);
    Append(straight);
}

void RoadSampler::Append(const Path& piece) {
    auto& samples = road.evenlySpacedPoints;
    samples.insert(samples.end(), piece.EvenlyPoints().begin(), piece.EvenlyPoints().end());
    road.tangents.insert(road.tangents.end(), piece.Tangents().begin(), piece.Tangents().end());
    // Checked on the whole road, so a piece adding one sample still gets a direction, from the
    // previous piece's end.
    if (samples.size() < 2) return;
    currentDirection = engine::Normalize(samples.back() - samples[samples.size() - 2]);
}

Vec3 RoadSampler::NextPieceStart() const {
    // Needs a sample to start from; the first segment never calls this.
    return road.evenlySpacedPoints.back() + currentDirection * SPACING;
}

} // namespace RoadCreator
