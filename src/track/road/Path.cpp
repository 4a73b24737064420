/*
 * Stores the control points and settings before the virtual sampling call, which reads them at
 * once.
 */
#include "track/road/Path.h"

#include <utility>

namespace RoadCreator {

void Path::Create(std::vector<engine::Vec3> points_, float spacing_, float resolution_) {
    points = std::move(points_);
    spacing = spacing_;
    resolution = resolution_;
    CalculateEvenlySpacedPoints();
}

} // namespace RoadCreator
