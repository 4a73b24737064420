#pragma once
// A baby waiting on the road: the snake takes it in as a new follower at the back.

#include "platform/core/Ref.h"
#include "track/Element.h"

class BabyElement : public engine::ComponentT<BabyElement, Element> {
public:
    // Nothing to prepare: the model is refreshed on the first frame.
    void Init() override {}
    // Hides the baby; the snake gains a follower with the bounce wave.
    void OnHit(engine::GameObject* collider) override;
    // The editor re-applies the designer values.
    void ManualValidate() override { Init(); }

    // Dresses the waiting baby in the profile's current skin (the default figure stays for the
    // default skin or when the skin has no template).
    void RefreshModel();

    void Start() override { RefreshModel(); }
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the default figure and the parent of a skin model
    engine::Ref<engine::GameObject> model;
};
