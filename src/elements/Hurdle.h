#pragma once
// A hurdle: a small hop that makes the babies slimmer; it acts once.

#include "platform/core/Ref.h"
#include "track/Element.h"

namespace engine {
class Collider;
}

class Hurdle : public engine::ComponentT<Hurdle, Element> {
public:
    // The hop: start velocity and gravity of Jump (0.8 s in the air, 1.6 m high).
    static constexpr float HOP_VELOCITY = 8.0f;
    static constexpr float HOP_GRAVITY = 20.0f;

    void Init() override {}
    // Its collider off, the hop, the weight change.
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Ref<engine::Collider> hitCollider; // the hurdle's collider
    float amount = -0.25f;                     // weight change on contact
};
