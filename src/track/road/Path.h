#pragma once

#include <vector>

#include "platform/core/Vec3.h"

namespace RoadCreator {

// One piece of a road (a straight or a corner) sampled into roughly evenly spaced points, one
// tangent per sample. Pure geometry in the owning group path's local space; a piece is
// generated once by Create and only its samples are read afterwards.
class Path {
public:
    virtual ~Path() = default;

    // Samples in order from the first control point onward.
    const std::vector<engine::Vec3>& EvenlyPoints() const { return evenlySpacedPoints; }
    // One direction per sample, same order as EvenlyPoints.
    const std::vector<engine::Vec3>& Tangents() const { return tangents; }

    // Point of the piece's exact geometry at parameter t; t outside 0..1 extrapolates.
    virtual engine::Vec3 GetPointAtTime(float t) const = 0;
    // Regenerates the samples and tangents from the control points.
    virtual void CalculateEvenlySpacedPoints() = 0;
    // Takes the control points and sampling settings, then generates the samples at once.
    virtual void Create(std::vector<engine::Vec3> points, float spacing, float resolution);

    // Control points. Kept as a copy of the caller's list: nothing reads them after Create.
    std::vector<engine::Vec3> points{engine::Vec3::Zero(), engine::Vec3::Zero()};

protected:
    // Sampling settings, overwritten by Create
    float spacing = 0.2f;    // target distance between consecutive samples
    float resolution = 1.0f; // fine-walk density factor of corner pieces

    // Generated samples
    std::vector<engine::Vec3> evenlySpacedPoints;
    std::vector<engine::Vec3> tangents;
};

} // namespace RoadCreator
