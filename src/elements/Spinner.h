#pragma once
// A turning decoration: it turns like a SpinObstacle but does nothing on contact.

#include "elements/LevelEase.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenSequence.h"
#include "platform/core/Vec3.h"
#include "track/Element.h"

class Spinner : public engine::ComponentT<Spinner, Element> {
public:
    // Starts the endless turn, as SpinObstacle does.
    void Init() override;
    void OnHit(engine::GameObject* /*collider*/) override {}

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Vec3 end;                     // local Euler angles, degrees
    float time = 1.0f;                    // seconds of one turn
    LevelEase ease;                       // linear by default
    engine::Ref<engine::GameObject> move;  // the turning part

    // The endless turn
    engine::TweenSequence mySequence;
};
