#pragma once
// A speed pad: the run goes 1.7 times the part's speed for 5 s.

#include "track/Element.h"

class SpeedUp : public engine::ComponentT<SpeedUp, Element> {
public:
    void Init() override {}
    // Switches its colliders off (it boosts once) and starts the run's boost.
    void OnHit(engine::GameObject* collider) override;
};
