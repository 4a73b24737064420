#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter, sub-mesh i with material i (the
// last material serves the sub-meshes beyond the list).

#include "platform/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    // The filter on the same object, or nullptr.
    MeshFilter* Filter() const;
};

} // namespace engine
