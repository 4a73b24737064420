#pragma once
// Small scene pieces shared by the track tests: an element kind that records its Init, and
// builders for roads and parts placed in the test scene.

#include <vector>

#include "platform/core/GameObject.h"
#include "track/Element.h"
#include "track/road/GroupPath.h"

namespace track_test {

// An element that notes whether its road was already initialised when its Init ran.
class ProbeElement : public engine::ComponentT<ProbeElement, Element> {
public:
    void Init() override {
        ++initCount;
        const auto* road = GetGameObject()->GetComponentInParent<RoadCreator::GroupPath>();
        roadInitializedDuringInit = road && road->Initialized();
    }
    void OnHit(engine::GameObject* /*collider*/) override {}

    int initCount = 0;
    bool roadInitializedDuringInit = false;
};

// A road object with the given corner points under parent (or as a scene root).
inline RoadCreator::GroupPath* MakeRoad(const char* name, std::vector<engine::Vec3> points,
                                        engine::GameObject* parent = nullptr) {
    auto* road = engine::GameObject::Create(name, parent)->AddComponent<RoadCreator::GroupPath>();
    road->points = std::move(points);
    return road;
}

// An element of kind T with own offset `position` under parent.
template <class T = ProbeElement>
T* MakeElement(const char* name, float position, engine::GameObject* parent) {
    auto* e = engine::GameObject::Create(name, parent)->AddComponent<T>();
    e->SetPosition(position);
    return e;
}

}  // namespace track_test
