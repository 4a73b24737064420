/*
 * Turns corner points into a sampled road with a mesh and puts the elements onto it. CreateRoad
 * fills the samples, tangents, normals and length, which GetPointAtTime and GetDirectionAtTime
 * read in local space and turn into world space. RefreshElements uses both, so the road has to be
 * built before it runs.
 */
#include "track/GroupPath.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "track/GroupElement.h"
#include "track/road/RoadLookup.h"
#include "track/road/RoadMesh.h"
#include "track/road/RoadSampler.h"

namespace RoadCreator {

using engine::Quat;
using engine::Vec3;

void GroupPath::Init() {
    CreateRoad();
    RefreshElements();
    for (const engine::Ref<Element>& e : elements)
        if (Element* element = e.Get()) element->Init();
    initialized = true;
}

Vec3 GroupPath::GetPointAtTime(float t) const {
    const std::optional<Vec3> local = RoadLookup::PointAtTime(evenlySpacedPoints, t);
    // Without samples the answer is the world origin, not the object's position.
    if (!local) return Vec3::Zero();
    return GetTransform().TransformPoint(*local);
}

Quat GroupPath::GetDirectionAtTime(float t) const {
    const RoadDirection local = RoadLookup::DirectionAtTime(tangents, normals, t);
    // The look rotation of the turned axes is the object's rotation applied to the look
    // rotation of the local ones: one product instead of turning two vectors.
    return GetTransform().Rotation() * Quat::LookRotation(local.forward, local.up);
}

Vec3 GroupPath::EndPoint() const {
    const engine::Transform& t = GetTransform();
    return points.empty() ? t.Position() : t.TransformPoint(points.back());
}

Vec3 GroupPath::OutDirection() const {
    if (points.size() < 2) return Vec3::Forward();
    const Vec3 last = engine::Normalize(points.back() - points[points.size() - 2]);
    return GetTransform().TransformDirection(last);
}

void GroupPath::CalculateEvenlySpacedPoints() {
    std::optional<RoadSamples> road = RoadSampler::Generate(points, turnCurvePercent);
    // The earlier samples, tangents and length stay in force when no road can be generated.
    if (!road) return;
    evenlySpacedPoints = std::move(road->evenlySpacedPoints);
    tangents = std::move(road->tangents);
    // The old normals belong to the replaced tangents; the list stays empty until CreateRoad runs
    // the frame pass.
    normals.clear();
    length = road->length;
}

void GroupPath::Awake() { meshFilter = GetComponent<engine::MeshFilter>(); }

void GroupPath::CreateRoad() {
    CalculateEvenlySpacedPoints();
    // Awake has not run on an object outside a loaded scene (a template, a level check).
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    // The frame pass appends; a rebuild over unchanged samples must not double the normals.
    normals.clear();
    // The build also fills normals, one of the lists GetDirectionAtTime needs.
    roadMesh = std::make_shared<engine::Mesh>(
        RoadMesh::Build(evenlySpacedPoints, std::abs(Width()), thickness, normals));
    roadMesh->name = GetGameObject()->Name() + " road";
    if (engine::MeshFilter* filter = meshFilter.Get()) filter->sharedMesh = roadMesh;
}

void GroupPath::RefreshElements() {
    // Guards the division by Length below; the element list then keeps its former content.
    if (Length() == 0.0f) return;
    // Groups go first, because the positions read in the next loop may depend on the group's
    // offset.
    for (GroupElement* group : GetGameObject()->GetComponentsInChildren<GroupElement>()) group->Init();
    elements.clear();
    for (Element* element : GetGameObject()->GetComponentsInChildren<Element>()) {
        elements.emplace_back(element);
        // A negative Position leaves the element where it stands, but it is already listed, so
        // Init still reaches it.
        if (element->Position() < 0.0f) continue;
        // On a 120 m road, Position 30 gives 0.25, while Position 150 is clamped to 1, the road's
        // end.
        const float u = engine::Clamp01(element->Position() / Length());
        engine::Transform& t = element->GetTransform();
        t.SetPosition(GetPointAtTime(u));
        t.SetRotation(GetDirectionAtTime(u));
    }
}

void GroupPath::InitEditor() {
    CreateRoad();
    // Set before the elements are refreshed, the reverse of Init, so the flag is already true
    // while the groups initialise.
    initialized = true;
    RefreshElements();
}

void GroupPath::Fields(engine::FieldVisitor& v) {
    LevelPart::Fields(v);
    v("points", points);
    v("turnCurvePercent", turnCurvePercent);
    v("thickness", thickness);
}

} // namespace RoadCreator
