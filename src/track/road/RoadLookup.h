#pragma once

#include <optional>
#include <vector>

#include "platform/core/Vec3.h"

namespace RoadCreator {

// Forward and up of the road at a part time, in the road's local space; not normalised (a
// blend with the raw first tangent of a corner leans towards it).
struct RoadDirection {
    engine::Vec3 forward;
    engine::Vec3 up;
};

// Part-time lookups on the sampled road of a group path (part time 0 at the first sample,
// 1 at the last). Results are local; the group path turns them into world space.
class RoadLookup {
public:
    // Position at part time t, blended between the two samples around it. Nothing when there
    // are no samples. t is clamped to the road (a throw-back can ask below 0).
    static std::optional<engine::Vec3> PointAtTime(const std::vector<engine::Vec3>& samples, float t);

    // Orientation at part time t. Reads about one sample further along than PointAtTime (it
    // divides by the count, rounds up and blends from the index below); the snake and the
    // placed elements are oriented by exactly this, so it is kept. t is clamped to the road.
    // World forward and up for an empty road; world up where the normals are not computed.
    static RoadDirection DirectionAtTime(const std::vector<engine::Vec3>& tangents,
                                         const std::vector<engine::Vec3>& normals, float t);
};

} // namespace RoadCreator
