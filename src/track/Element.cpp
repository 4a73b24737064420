/*
 * Places an element on its road from its own offset plus that of the group on its direct parent.
 * UpdatePosition looks both up again on each call, but moves the element only when its own offset
 * has changed.
 */
#include "track/Element.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"

float Element::Position() const {
    const GroupElement* group = groupElement.Get();
    return group ? position + group->Position() : position;
}

void Element::UpdatePosition() {
    if (position < 0.0f) return;
    engine::GameObject* parent = GetGameObject()->Parent();
    groupElement = parent ? parent->GetComponent<GroupElement>() : nullptr;
    const engine::GameObject* searchFrom = groupElement ? parent : GetGameObject();
    groupPath = searchFrom->GetComponentInParent<RoadCreator::GroupPath>();
    const RoadCreator::GroupPath* road = groupPath.Get();
    // Leaves lastPosition untouched, so a later call still places the element once the road is
    // built.
    if (!road || !road->Initialized()) return;
    if (lastPosition == position) return;
    // Own offset 30 in a group at 20 on a road of 200 gives u = 0.25.
    const float u = engine::Clamp01(Position() / road->Length());
    engine::Transform& t = GetTransform();
    t.SetPosition(road->GetPointAtTime(u));
    t.SetRotation(road->GetDirectionAtTime(u));
    lastPosition = position;
}
