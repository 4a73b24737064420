#include "track/road/RoadLookup.h"

#include <cmath>
#include <cstddef>

namespace RoadCreator {

using engine::Vec3;

namespace {

// index rounded as given, limited to 0..last; NaN and infinities land inside too, so a bad
// part time can never read outside the lists.
std::size_t ClampIndex(float index, std::size_t last) {
    if (!(index >= 0.0f)) return 0;
    if (index >= static_cast<float>(last)) return last;
    return static_cast<std::size_t>(index);
}

// The frame-pass normal of sample i, or world up when the frame pass has not run (the level
// analysis samples a road without building its mesh).
Vec3 NormalAt(const std::vector<Vec3>& normals, std::size_t i) {
    return i < normals.size() ? normals[i] : Vec3::Up();
}

} // namespace

std::optional<Vec3> RoadLookup::PointAtTime(const std::vector<Vec3>& samples, float t) {
    if (samples.empty()) return std::nullopt;
    if (t == 1.0f || samples.size() == 1) return samples.back();
    const std::size_t count = samples.size();
    const float segmentLength = 1.0f / static_cast<float>(count - 1);
    const std::size_t indexAtTime = ClampIndex(std::floor(t / segmentLength), count - 2);
    const float percentBetweenIndices = (t - segmentLength * static_cast<float>(indexAtTime)) / segmentLength;
    return engine::Lerp(samples[indexAtTime], samples[indexAtTime + 1], percentBetweenIndices);
}

RoadDirection RoadLookup::DirectionAtTime(const std::vector<Vec3>& tangents, const std::vector<Vec3>& normals,
                                          float t) {
    if (tangents.empty()) return {Vec3::Forward(), Vec3::Up()};
    if (tangents.size() == 1) return {tangents[0], NormalAt(normals, 0)};
    const std::size_t count = tangents.size();
    const float segmentLength = 1.0f / static_cast<float>(count);
    const std::size_t indexAtTime = ClampIndex(std::ceil(t / segmentLength), count - 2);
    // Computed against indexAtTime - 1, so it is 1 whenever t / segmentLength is whole.
    const float percentBetweenIndices =
        (t - segmentLength * (static_cast<float>(indexAtTime) - 1.0f)) / segmentLength;
    return {engine::Lerp(tangents[indexAtTime], tangents[indexAtTime + 1], percentBetweenIndices),
            engine::Lerp(NormalAt(normals, indexAtTime), NormalAt(normals, indexAtTime + 1),
                         percentBetweenIndices)};
}

} // namespace RoadCreator
