#pragma once
// Builds the result screen's scene: the run's gems and the five-fold offer, the title of a win
// or of a loss, the skin progress with its model, the replay and skip actions after a loss, and
// the gems that fly to the counter.

namespace engine {
class Scene;
}

class ResultSceneBuilder {
public:
    // Creates the screen's objects in the scene being built.
    static void Build(engine::Scene& scene);
};
