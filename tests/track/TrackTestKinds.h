#pragma once
// Small scene pieces shared by the track tests: an element kind that records its Init, and
// builders for roads and parts placed in the test scene.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "track/Element.h"
#include "track/GroupPath.h"
#include "track/LevelPart.h"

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

// A straight stretch along its object's forward axis that writes "<name>.Enter" and
// "<name>.Exit" to Calls() (a log shared by every probe, so that copies write to it too).
class ProbePart : public engine::ComponentT<ProbePart, LevelPart> {
public:
    void Init() override { ++initCount; }
    engine::Vec3 GetPointAtTime(float t) const override {
        return GetTransform().Position() + OutDirection() * (t * length);
    }
    engine::Quat GetDirectionAtTime(float /*t*/) const override { return GetTransform().Rotation(); }
    float Length() const override { return length; }
    engine::Vec3 EndPoint() const override { return GetPointAtTime(1); }
    engine::Vec3 OutDirection() const override { return GetTransform().Forward(); }
    bool IsAirLine() const override { return false; }
    void Enter() override { Note("Enter"); }
    void Exit() override { Note("Exit"); }

    void SetSpeed(float value) { speed = value; }
    void Fields(engine::FieldVisitor& v) override {
        LevelPart::Fields(v);
        v("length", length);
    }

    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }

    float length = 10;
    int initCount = 0;

private:
    void Note(const char* what) { Calls().push_back(GetGameObject()->Name() + "." + what); }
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

} // namespace track_test
