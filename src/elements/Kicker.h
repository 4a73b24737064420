#pragma once
// A jump pad: the snake takes a big jump.

#include "platform/core/Ref.h"
#include "track/Element.h"

class Kicker : public engine::ComponentT<Kicker, Element> {
public:
    void Init() override {}
    // The big jump (contacts during the jump change nothing).
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the pad model
    engine::Ref<engine::GameObject> model;
};
