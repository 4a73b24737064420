#pragma once

#include "track/Element.h"

// A container of elements whose children give their offsets relative to the group's Position.
class GroupElement : public engine::ComponentT<GroupElement, Element> {
public:
    // Runs UpdatePosition on every active element below, the group itself first.
    void Init() override;
    // A group takes no hits itself.
    void OnHit(engine::GameObject* /*collider*/) override {}
    // The Position of the last active element below, in hierarchy order (the group's own when
    // it has no element children): an absolute offset on the road, not a length.
    float GetLength() const;
};
