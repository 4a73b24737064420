#pragma once
// The procedural animation of a baby model: one state per animation trigger of the baby (a
// trigger named like a state enters it), poses that read the animator's "ArmSpace" float
// (arms further out when heavier) and "Dumbbell" bool (arm curls over any state), and the
// wings' own states. Every clip eases from wherever the model stands into its pose in the
// first moments of the state, so a change of trigger never snaps.

#include <array>
#include <cstddef>
#include <memory>

namespace engine {
class AnimatorController;
}

// Where the parts of a baby model sit. Clips run every frame for every baby and find the
// parts by index, never by name.
struct ArtBabyRig {
    enum RootChild : size_t { FIGURE = 0, SHADOW = 1 };
    enum FigureChild : size_t {
        BODY = 0,
        DRESS = 1,
        HEAD = 2,
        ArmL = 3,
        ArmR = 4,
        LegL = 5,
        LegR = 6,
        NECK = 7,
        WINGS = 8
    };
    // Below the wings rig: the shown/hidden holder, and in it the two wings.
    enum WingsChild : size_t { WingsHolder = 0 };
    enum HolderChild : size_t { WingL = 0, WingR = 1 };
};

class ArtBabyClips {
public:
    // The triggers the baby sends; each has a state of the same name.
    static constexpr std::array<const char*, 8> TRIGGERS = {"Idle", "Running", "RunningCarry", "Fly",
                                                            "Jump", "Win",     "Dancing",      "Fall"};

    // The body: a state per trigger, plus "Dumbbell" (running with curls); starts in Idle.
    static std::shared_ptr<const engine::AnimatorController> Body();
    // The wings, on the wings rig: "Hidden" at the start, "open" unfolds them and flaps,
    // "close" folds them away and hides them. Sending either again changes nothing.
    static std::shared_ptr<const engine::AnimatorController> Wings();
};
