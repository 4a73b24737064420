#pragma once
// A large jump ramp that is scenery only: nothing happens on contact.

#include "track/Element.h"

class MegaKicker : public engine::ComponentT<MegaKicker, Element> {
public:
    // Nothing to prepare.
    void Init() override;
    // Nothing happens.
    void OnHit(engine::GameObject* collider) override;
};
