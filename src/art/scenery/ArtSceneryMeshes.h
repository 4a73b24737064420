#pragma once
// The meshes of the scenery, made once and shared by every copy in every level part, so a
// skyline of a hundred towers is a few instanced draw calls. Colours come from the copies'
// materials (one colour each, drawn together), except where a piece is many-coloured by
// nature (the sea's crests, an island's sand and grass), which is in its vertices.

#include <array>
#include <memory>

namespace engine {
class Mesh;
}

struct ArtSceneryMeshes {
    // Side of the square tiles of sea and floor, in metres; the waves repeat across the edges.
    static constexpr float GROUND_TILE = 60.0f;

    // Builds every mesh below.
    static std::shared_ptr<const ArtSceneryMeshes> Make();

    // Towers on a unit footprint (1 x 1) one unit high, standing on y = 0: walls in sub-mesh
    // 0, windows and roof trims in sub-mesh 1 (the accent). A block, a stepped tower and a
    // slim tower with a mast.
    std::array<std::shared_ptr<engine::Mesh>, 3> towers;
    // Cones standing on y = 0, one unit high and wide: a plain cone, a cluster of spikes, and
    // a cone with a ring and a ball (sub-mesh 1, the accent).
    std::array<std::shared_ptr<engine::Mesh>, 3> cones;
    // Floating shapes about one unit across, around their centre: ball, ring, cube, pill.
    std::array<std::shared_ptr<engine::Mesh>, 4> shapes;
    // Islands of unit radius with the sea level at y = 0: sand and grass, the same with a
    // palm, and a rock (vertex colours).
    std::array<std::shared_ptr<engine::Mesh>, 3> islands;
    // One tile of sea, GROUND_TILE metres square at y = 0, waves lighter on their crests.
    std::shared_ptr<engine::Mesh> sea;
    // One tile of flat floor as large, facing up: the ground far below a city.
    std::shared_ptr<engine::Mesh> floor;
};
