#pragma once
// Builds the reward-skin screen's scene: the new skin on show, a claim through an advert and
// a smaller "no thanks" that comes a moment later.

namespace engine {
class Scene;
}

class RewardSkinBuilder {
public:
    // Creates the screen's objects in the scene being built.
    static void Build(engine::Scene& scene);
};
