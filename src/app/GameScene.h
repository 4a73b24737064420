#pragma once
// The game scene: the run controller, the snake, the chasing camera, the HUD and the finish
// podium, with the designer values the run leaves open.

#include <string>

class Gameplay;
namespace engine {
class Scene;
}

class GameScene {
public:
    // Builds the scene's objects (the scene builder of the Gameplay scene): the player's run,
    // on the profile's own record, its leader in the default skin's model (the profile's skin
    // dresses the babies when the run sets up).
    static void Build(engine::Scene& scene);
    // The run's objects with the leader in the model template named `leaderModel`; the run
    // controller, for a scene that adds screens of its own.
    static Gameplay* BuildRun(const std::string& leaderModel);
    // The number of designed levels: the highest level file the game ships.
    static int DesignedLevelCount();
};
