#pragma once
// A gem on the road: taken, it flies to the gem counter and adds one to the run's gems.

#include "platform/core/Ref.h"
#include "track/Element.h"

namespace engine {
class Collider;
}

class CoinElement : public engine::ComponentT<CoinElement, Element> {
public:
    // Hides the sparkle until the gem is taken.
    void Init() override;
    // One gem for the run, the flying icon, the sparkle, "gem"; the gem's object hides at once,
    // so a gem touched for several frames counts once.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Ref<engine::GameObject> earnCoinFx; // the sparkle shown when taken
    engine::Ref<engine::Collider> hitCollider;  // its object holds the gem's model and collider
};
