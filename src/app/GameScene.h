#pragma once
// The game scene: the run controller, the snake, the chasing camera, the HUD and the finish
// podium, with the designer values the run leaves open.

namespace engine {
class Scene;
}

class GameScene {
public:
    // Builds the scene's objects (the scene builder of the Gameplay scene).
    static void Build(engine::Scene& scene);
};
