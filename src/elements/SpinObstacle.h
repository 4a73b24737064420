#pragma once
// A turning bar: `move` turns to the local Euler angles `end` in `time` seconds, over and
// over, from Init on; every frame of contact takes a baby.

#include "elements/LevelEase.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenSequence.h"
#include "platform/core/Vec3.h"
#include "track/Element.h"

class SpinObstacle : public engine::ComponentT<SpinObstacle, Element> {
public:
    // Starts the endless turn (a second Init starts it afresh).
    void Init() override;
    // One baby less; the run slows for 1 s.
    void OnHit(engine::GameObject* collider) override;

    // Turns `move` to `end` in `time` with `ease`, restarting forever, the full way beyond
    // 360 degrees; the sequence has `ease` as its own ease too. Shared with Spinner.
    static engine::TweenSequence Spin(engine::GameObject* move, engine::Vec3 end, float time, engine::Ease ease);

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Vec3 end;                     // local Euler angles, degrees
    float time = 1.0f;                    // seconds of one turn
    LevelEase ease;                       // linear by default
    engine::Ref<engine::GameObject> move;  // the turning part

    // The endless turn
    engine::TweenSequence mySequence;
};
