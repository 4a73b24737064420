#pragma once

#include <vector>

#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"

namespace RoadCreator {

// The road slab of a group path, built in its local space from the road samples: a flat top
// surface 2 * halfWidth wide, two vertical side walls `thickness` deep and a face closing the
// start. There is no bottom face and no face at the end of the road.
class RoadMesh {
public:
    // Sub-mesh order, matching the three materials of the road renderer
    static constexpr int SURFACE = 0; // top surface and start face
    static constexpr int WALLS = 1;   // both side walls
    static constexpr int UNUSED = 2;  // six zero indices: the renderer still takes a material

    // Runs the frame pass over the samples, appending each sample's normal to normalsOut, and
    // returns the mesh: 8 vertices per sample plus 4 for the start face. An empty mesh with
    // three empty sub-meshes when there are no samples.
    static engine::Mesh Build(const std::vector<engine::Vec3>& samples, float halfWidth, float thickness,
                              std::vector<engine::Vec3>& normalsOut);
};

} // namespace RoadCreator
