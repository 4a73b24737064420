#pragma once
// Wings lying on the road before a flight. Touching them only takes them off the road: the
// flight itself opens the babies' wings.

#include "platform/core/Ref.h"
#include "track/Element.h"

class WingsItem : public engine::ComponentT<WingsItem, Element> {
public:
    void Init() override {}
    // Hides the wings model.
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the wings model lying on the road
    engine::Ref<engine::GameObject> wings;
};
