#pragma once
// Food on the road: taken, the snake's weight changes by `amount` (rounder, or slimmer for a
// negative amount).

#include "platform/core/Ref.h"
#include "track/Element.h"

class Food : public engine::ComponentT<Food, Element> {
public:
    // Hides the effect until the food is taken.
    void Init() override;
    // The effect, the weight change and its sound; the food hides itself.
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    float amount = 0.2f;                // added to the snake's weight; may be negative
    engine::Ref<engine::GameObject> fx; // the effect shown when taken
};
