#pragma once
// A turning bar: it turns from Init on, and every frame of contact takes a baby.

#include "elements/SpinElement.h"

class SpinObstacle : public engine::ComponentT<SpinObstacle, SpinElement> {
public:
    // One baby less; the run slows for 1 s.
    void OnHit(engine::GameObject* collider) override;
};
