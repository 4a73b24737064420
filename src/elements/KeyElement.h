#pragma once
// A chest key on the road: taken, the profile holds one more key and the key bar shows.

#include "platform/core/Ref.h"
#include "track/Element.h"

class KeyElement : public engine::ComponentT<KeyElement, Element> {
public:
    // Hides the effect until the key is taken.
    void Init() override;
    // One more key (no upper limit), the key bar, the effect, "DM-CGS-45" and a selection haptic.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the effect shown when taken
    engine::Ref<engine::GameObject> fx;
};
