/*
 * Looks the MeshFilter up afresh on each call and stores no pointer.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const { return GetComponent<MeshFilter>(); }

} // namespace engine
