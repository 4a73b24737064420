#pragma once
// MeshFilter: which mesh the object's MeshRenderer draws. Meshes are shared; a level's road
// mesh or a primitive may sit on many objects.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    void Fields(FieldVisitor& v) override;

    // The mesh drawn; may be null (nothing is drawn).
    std::shared_ptr<Mesh> sharedMesh;
};

} // namespace engine
