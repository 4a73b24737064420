#pragma once
// A solid wall: every frame of contact takes a baby and throws the snake back.

#include "track/Element.h"

class SimpleObstacle : public engine::ComponentT<SimpleObstacle, Element> {
public:
    void Init() override {}
    // One baby less; the run slows for 1 s.
    void OnHit(engine::GameObject* collider) override;
};
