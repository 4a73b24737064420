#pragma once
// The base of the elements that turn a part of themselves forever from Init on: `move` turns
// to the local Euler angles `end` in `time` seconds, over and over. SpinObstacle hurts on
// contact; Spinner is a decoration.

#include "elements/LevelEase.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenSequence.h"
#include "platform/core/Vec3.h"
#include "track/Element.h"

class SpinElement : public Element {
public:
    // Starts the endless turn (a second Init starts it afresh): the full way beyond 360
    // degrees, with `ease` on the turn and on the sequence as a whole.
    void Init() override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Vec3 end;                     // local Euler angles, degrees
    float time = 1.0f;                    // seconds of one turn
    LevelEase ease;                       // linear by default
    engine::Ref<engine::GameObject> move; // the turning part

    // The endless turn: a sequence, or for a linear ease the looping turn alone (the same
    // motion with one tween less to step)
    engine::TweenSequence mySequence;
    engine::TweenHandle linearTurn;
};
