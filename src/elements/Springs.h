#pragma once
// A spring pad: the snake takes a big jump and the spring shoots up.

#include "platform/core/Ref.h"
#include "track/Element.h"

class Springs : public engine::ComponentT<Springs, Element> {
public:
    void Init() override {}
    // The big jump, and the pad model moves up to local y 0.5 in 0.1 s.
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the pad model (it moves)
    engine::Ref<engine::GameObject> model;
};
