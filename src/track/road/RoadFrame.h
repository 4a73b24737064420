#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Vec3.h"

namespace RoadCreator {

// The local frame of the road at one sample, in the road's local space.
struct RoadFrame {
    // Unit directions; all zero where the road has no direction (a single sample)
    engine::Vec3 forward; // along the road, averaged over the segments on both sides
    engine::Vec3 side;    // to the left of the driving direction
    engine::Vec3 normal;  // the part of world up perpendicular to forward

    // Frame of samples[i], from its neighbours; i must be a valid index.
    static RoadFrame At(const std::vector<engine::Vec3>& samples, std::size_t i);
};

} // namespace RoadCreator
