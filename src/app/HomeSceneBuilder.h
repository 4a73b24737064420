#pragma once
// The home screen's scene: "LEVEL n" large at the top, the gem total over the run's gem
// counter, the no-ads control in a corner and a pulsing "TAP TO PLAY" with a hand that swipes
// left and right. Only the no-ads control takes taps; a tap anywhere else starts the run.

namespace engine {
class Scene;
}

class HomeSceneBuilder {
public:
    // The scene builder of the Home scene.
    static void Build(engine::Scene& scene);
};
