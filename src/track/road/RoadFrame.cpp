/*
 * Derives a road sample's frame from its neighbours and world up.
 */
#include "track/road/RoadFrame.h"

namespace RoadCreator {

using engine::Vec3;

RoadFrame RoadFrame::At(const std::vector<Vec3>& samples, std::size_t i) {
    Vec3 forward;
    if (i + 1 < samples.size()) forward += samples[i + 1] - samples[i];
    if (i > 0) forward += samples[i] - samples[i - 1];
    forward = engine::Normalize(forward);
    const Vec3 side = engine::Normalize(engine::Cross(forward, Vec3::Up()));
    // For forward (0, 0, 1), side is (-1, 0, 0) and their cross product (0, -1, 0), hence the
    // minus.
    const Vec3 normal = -engine::Normalize(engine::Cross(forward, side));
    return {forward, side, normal};
}

} // namespace RoadCreator
