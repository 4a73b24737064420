#pragma once
// A wall of blocks across the road with gaps: `actives` says which blocks stand. A standing
// block is solid (one baby per frame of contact); the gaps are the way past.

#include <vector>

#include "platform/core/Ref.h"
#include "track/Element.h"

namespace engine {
class BoxCollider;
}

class BlockObstacle : public engine::ComponentT<BlockObstacle, Element> {
public:
    // Builds one block per entry of `actives` across the template's wall width (with a box
    // collider on this object fitted to each), then shows block i and enables collider i
    // exactly when actives[i] is true.
    void Init() override;
    // One baby less; the run slows for 1 s.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    std::vector<engine::Ref<engine::GameObject>> blocks; // the block models, left to right
    std::vector<bool> actives;                           // which blocks are present

private:
    // As many blocks as `actives` has entries, sharing the wall's width, each with its collider.
    void MatchShape();
    // Collider i covers block i (unit-box models scaled by their local scale).
    void FitColliders();

    // One box collider per block, on this object
    std::vector<engine::Ref<engine::BoxCollider>> colliders;
};
