#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace RoadCreator {
class GroupPath;
}
class GroupElement;

// Base of every item on the track (pickups, obstacles, groups of them). On a road an element
// is placed by one designer number, its offset along the road.
class Element : public engine::Component {
public:
    // Prepares the element for play; called after it has been placed.
    virtual void Init() = 0;
    // Reacts to contact with the snake; collider is the scene object of the baby that took it.
    virtual void OnHit(engine::GameObject* collider) = 0;
    // Editor hook for re-applying designer values; nothing calls it while playing.
    virtual void ManualValidate() {}

    // Offset along the road including the offsets of the groups it belongs to.
    float Position() const;
    // The element's own offset.
    float LocalPosition() const { return position; }
    // Sets the own offset; nothing moves until the next UpdatePosition.
    void SetPosition(float p) { position = p; }
    // Finds the element's group and road and, once the road is built, puts the element on it.
    void UpdatePosition();

    void Fields(engine::FieldVisitor& v) override { v("position", position); }

protected:
    // Designer value: offset in track distance from the road's start, or from the Position of
    // the group on the direct parent; negative means the road does not place the element
    float position = 0.0f;

    // Found by UpdatePosition
    engine::Ref<RoadCreator::GroupPath> groupPath; // the nearest road at or above the element
    engine::Ref<GroupElement> groupElement;        // the group on the direct parent, if any
    // The offset at the last placement; 0.001 so that a first placement is never skipped for
    // an offset of 0
    float lastPosition = 0.001f;
};
