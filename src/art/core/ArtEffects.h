#pragma once
// The effects of the run, built in code: the burst of a lost baby, the "+1" and "-1"
// pop-ups, the sparkle of a taken gem or key, and the podium's confetti. Each is built
// hidden where it starts to play when shown (the pools and the elements show them), and
// particles of every effect draw in one call.

#include "platform/core/Rgba.h"

namespace engine {
class GameObject;
}

class ArtEffects {
public:
    // The burst of a lost baby: an outer burst and, as its first child, a ring of sparks;
    // the snake tints both with the skin's mainColor. A second child adds white stars that
    // keep their colour. Hidden.
    static engine::GameObject* BuildExplosion(engine::GameObject* parent);
    // A pop-up label ("+1", "-1") in `color` that pops, rises and fades (ArtPopUp), turned
    // to face the game camera behind and above the snake. Hidden.
    static engine::GameObject* BuildPopUp(const char* name, const char* text, engine::Rgba color,
                                          engine::GameObject* parent);
    // The sparkle of a taken gem or key: stars of `color` and white drifting up. Hidden.
    static engine::GameObject* BuildSparkle(const char* name, engine::Rgba color, engine::GameObject* parent);
    // Confetti shot up from `parent`'s origin over about `radius` metres around it, a burst
    // and then a steady stream for as long as it is shown.
    static engine::GameObject* BuildConfetti(engine::GameObject* parent, float radius);
};
