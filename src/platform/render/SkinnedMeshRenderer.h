#pragma once
// SkinnedMeshRenderer: draws its own mesh with blend-shape weights applied on the CPU (a
// baby's body, dress and hair grow round with its weight). Weights are by shape index, 0 for
// none and 100 for the full shape; values beyond go further the same way (an overshooting
// tween shows as a little bulge).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public ComponentT<SkinnedMeshRenderer, Renderer> {
public:
    // Weight of a blend shape; an index the mesh does not have reads 0 and is not set.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The mesh's vertices and normals with the weights applied (the mesh's own arrays when
    // no weight is set). Recomputed only after the mesh or a weight changed.
    const std::vector<Vec3>& DeformedVertices();
    const std::vector<Vec3>& DeformedNormals();
    // Bumped whenever the deformed arrays change, so the draw pass re-uploads only then.
    uint64_t DeformVersion();

    void Fields(FieldVisitor& v) override;
    // Makes room for a weight of every shape of the mesh, so that setting one later (a
    // baby's weight during a run) allocates nothing.
    void OnEnable() override;

    // Whether any blend-shape weight is set (not 0).
    bool AnyWeight() const;
    // The mesh to draw for a camera `distance` metres away: distantMesh beyond distantDistance,
    // farMesh beyond farDistance, both only while no weight is set (they have no blend shapes),
    // else sharedMesh.
    const std::shared_ptr<Mesh>& MeshSeenFrom(float distance) const {
        if (AnyWeight()) return sharedMesh;
        if (distantMesh && distance > distantDistance) return distantMesh;
        return farMesh && distance > farDistance ? farMesh : sharedMesh;
    }

    // The mesh drawn; may be null.
    std::shared_ptr<Mesh> sharedMesh;
    // A coarser mesh for far away, as MeshFilter's (none: sharedMesh at every distance).
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    std::shared_ptr<Mesh> distantMesh;
    float distantDistance = 0.0f;

private:
    // Brings the deformed arrays up to date with the mesh and the weights.
    void Refresh();

    // Weights by shape index (may be shorter than the mesh's list: missing ones are 0).
    std::vector<float> weights_;

    // Deformed copy and what it was made from.
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    const Mesh* madeFrom_ = nullptr;
    uint64_t madeFromVersion_ = 0;
    bool weightsChanged_ = true;
    bool deformed_ = false; // the arrays above hold the deformed data
    uint64_t deformVersion_ = 0;
};

} // namespace engine
