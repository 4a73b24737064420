#pragma once
// Builds the chest room's scene: nine chests in a grid, the key images at the top, the best
// prize on show, the three-more-keys offer, the hint and the close button.

namespace engine {
class Scene;
}

class ChestRoomBuilder {
public:
    // Creates the room's objects in the scene being built.
    static void Build(engine::Scene& scene);
};
