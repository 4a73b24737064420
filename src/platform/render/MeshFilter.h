#pragma once
// MeshFilter: which mesh the object's MeshRenderer draws, near and far. Meshes are shared; a
// level's road mesh or a primitive may sit on many objects.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    void Fields(FieldVisitor& v) override;

    // The mesh drawn; may be null (nothing is drawn).
    std::shared_ptr<Mesh> sharedMesh;
    // A coarser mesh drawn instead when the camera is more than farDistance metres from the
    // object: small things far away cost the renderer their triangles and show none of them.
    // None: sharedMesh at every distance.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    // A coarser one still, drawn beyond distantDistance (past farDistance). None: farMesh on.
    std::shared_ptr<Mesh> distantMesh;
    float distantDistance = 0.0f;

    // The mesh to draw for a camera `distance` metres away.
    const std::shared_ptr<Mesh>& MeshSeenFrom(float distance) const {
        if (distantMesh && distance > distantDistance) return distantMesh;
        return farMesh && distance > farDistance ? farMesh : sharedMesh;
    }
};

} // namespace engine
