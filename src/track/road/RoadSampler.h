#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/Vec3.h"

namespace RoadCreator {

class Path;

// The sampled centre line of one road stretch, in the stretch's local space.
struct RoadSamples {
    // Samples in driving order and one direction per sample
    std::vector<engine::Vec3> evenlySpacedPoints;
    std::vector<engine::Vec3> tangents;
    // Road length in track distance: every sample counts as SPACING, whatever its real spacing
    float length = 0.0f;
};

// Cuts a polyline of corner points into straight pieces joined by rounded corners and samples
// the whole road every SPACING units. Each piece starts SPACING beyond the last sample of the
// piece before it, so consecutive samples never coincide.
class RoadSampler {
public:
    // Settings passed to every piece
    static constexpr float RESOLUTION = 10.0f;
    static constexpr float SPACING = 0.5f;

    // The road through the corner points; each corner takes the fraction turnCurvePercent of
    // the segments on both sides. Nothing with fewer than two corner points.
    static std::optional<RoadSamples> Generate(const std::vector<engine::Vec3>& points,
                                               float turnCurvePercent);

private:
    RoadSampler(const std::vector<engine::Vec3>& points, float turnCurvePercent);

    // Appends the corner at points[i] and the straight of segment i.
    void AddSegment(std::size_t i);
    // Appends the samples and tangents of a generated piece and follows its direction.
    void Append(const Path& piece);
    // Where the next piece starts: SPACING beyond the last sample.
    engine::Vec3 NextPieceStart() const;

    // Input
    const std::vector<engine::Vec3>& points;
    float turnCurvePercent;

    // Working state of the segment being built
    engine::Vec3 leftPoint;        // first control point of the corner piece
    engine::Vec3 rightPoint;       // last control point of the corner piece
    bool startPoint = false;       // the segment is the first one
    bool endPoint = false;         // the segment is the last one
    engine::Vec3 currentDirection; // between the last two samples so far; zero before that

    // Output
    RoadSamples road;
};

} // namespace RoadCreator
