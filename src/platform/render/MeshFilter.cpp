/*
 * Presents the three meshes and two switch distances to a field visitor under fixed names.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/RenderJson.h"

namespace engine {

void MeshFilter::Fields(FieldVisitor& v) {
    v("sharedMesh", sharedMesh);
    v("farMesh", farMesh);
    v("farDistance", farDistance);
    v("distantMesh", distantMesh);
    v("distantDistance", distantDistance);
}

} // namespace engine
