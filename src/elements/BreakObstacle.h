#pragma once
// A breakable wall: the first contact takes the last baby of the chain and breaks the wall
// into flying fragments; it never acts again.

#include <vector>

#include "platform/core/Ref.h"
#include "track/Element.h"

class BreakObstacle : public engine::ComponentT<BreakObstacle, Element> {
public:
    void Init() override {}
    // Colliders off; the last baby disappears (the run is lost without one, and the wall
    // stays whole); the camera keeps chasing and the fragments fly apart.
    void OnHit(engine::GameObject* collider) override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the pieces that fly apart
    std::vector<engine::Ref<engine::GameObject>> fragments;

private:
    // One fragment jumps off to a random spot around the wall, spins and shrinks away.
    static void FlyApart(engine::GameObject& fragment);
};
