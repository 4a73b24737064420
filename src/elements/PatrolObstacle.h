#pragma once
// A block that patrols: `move` goes from `start` to `end` and back, pausing `delay` before
// each leg, forever from Init on; every frame of contact takes a baby.

#include "elements/LevelEase.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenSequence.h"
#include "platform/core/Vec3.h"
#include "track/Element.h"

class PatrolObstacle : public engine::ComponentT<PatrolObstacle, Element> {
public:
    // Puts `move` at its first end and starts the endless patrol. With `random`, the pause is
    // shifted by up to half a second either way (never below 0) and the patrol starts from
    // `end`, so that neighbouring patrols fall out of step.
    void Init() override;
    // One baby less; the run slows for 1 s.
    void OnHit(engine::GameObject* collider) override;
    // The editor puts `move` at `start`.
    void ManualValidate() override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Vec3 start;                   // local position of `move` at one end
    engine::Vec3 end;                     // ... and at the other
    float time = 1.0f;                    // seconds of one leg
    float delay = 0.5f;                   // seconds of the pause before each leg
    LevelEase ease;                       // of each leg and of the whole loop; linear by default
    engine::Ref<engine::GameObject> move; // the moving part
    bool random = false;                  // randomise the phase

    // The endless patrol
    engine::TweenSequence mySequence;
};
