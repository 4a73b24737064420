#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "track/Element.h"
#include "track/LevelPart.h"

namespace RoadCreator {

// The ordinary road stretch: a road through a designer's corner points (local space), cut
// into straights joined by rounded corners, sampled every half metre, meshed as a slab, with
// the track elements below it put onto the road by their offsets.
class GroupPath : public engine::ComponentT<GroupPath, LevelPart> {
public:
    // Settings passed to every piece of the road
    static constexpr float RESOLUTION = 10.0f;
    static constexpr float SPACING = 0.5f;

    // Builds the road and its mesh, places the elements, runs their Init, then marks the
    // road initialised (so the elements' own updates place nothing during Init).
    void Init() override;
    // World position at part time t: blended between the two samples around it.
    engine::Vec3 GetPointAtTime(float t) const override;
    // World orientation at part time t. Reads the tangents about one sample further along
    // than GetPointAtTime reads the samples; the snake and the elements are oriented by it.
    engine::Quat GetDirectionAtTime(float t) const override;
    // Number of samples x SPACING, whatever their real spacing.
    float Length() const override { return length; }
    // The last corner point in world space (the designer's point, not the last sample).
    engine::Vec3 EndPoint() const override;
    // Direction of the last segment turned by the object's rotation; world forward without one.
    engine::Vec3 OutDirection() const override;
    bool IsAirLine() const override { return false; }
    // Finds the object's mesh holder, which receives the road mesh.
    void Awake() override;

    // Generates the samples, tangents and length from the corner points; nothing changes
    // with fewer than two corner points.
    void CalculateEvenlySpacedPoints();
    // Generates the samples, runs the frame pass and installs the road mesh as the shared mesh
    // of the object's mesh holder (a new mesh at every build).
    void CreateRoad();
    // Links the grouped elements to their groups, then puts every active element with a
    // non-negative Position onto the road.
    void RefreshElements();
    // Editor command: CreateRoad, mark initialised, RefreshElements.
    void InitEditor();

    // Set once Init has finished.
    bool Initialized() const { return initialized; }
    // The generated road, in local space.
    const std::vector<engine::Vec3>& EvenlySpacedPoints() const { return evenlySpacedPoints; }
    const std::vector<engine::Vec3>& Tangents() const { return tangents; }
    const std::vector<engine::Vec3>& Normals() const { return normals; }
    // The road mesh built by the last CreateRoad; nullptr before.
    const std::shared_ptr<engine::Mesh>& RoadMeshData() const { return roadMesh; }
    // The elements found below by the last RefreshElements, in hierarchy order.
    const std::vector<engine::Ref<Element>>& Elements() const { return elements; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer values: corner points of the road polyline in local space, in driving order
    std::vector<engine::Vec3> points;
    // Fraction of each segment, at each inner end, given to the rounded corner (0 to 0.5)
    float turnCurvePercent = 0.2f;
    // Depth of the road slab below its surface
    float thickness = 5.0f;

private:
    // Generated road, local space; the three lists have one entry per sample
    std::vector<engine::Vec3> evenlySpacedPoints;
    std::vector<engine::Vec3> tangents;
    std::vector<engine::Vec3> normals;
    float length = 0.0f;

    // What the road built and found
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> roadMesh;
    std::vector<engine::Ref<Element>> elements;
    bool initialized = false;
};

} // namespace RoadCreator
