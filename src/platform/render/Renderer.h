#pragma once
// Renderer: the base of everything drawn with materials (mesh renderers, skinned meshes, the
// material of a 3D label). It holds one material per sub-mesh. The shared materials may be
// used by many renderers; GetMaterial gives this renderer its own copy on first use, so that
// a change of colour shows on this object only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mat4.h"
#include "platform/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    // Materials as set, shared with whoever else holds them; one per sub-mesh.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The shared material in a slot (nullptr when the slot is empty or out of range).
    std::shared_ptr<Material> SharedMaterial(size_t index = 0) const;
    // Puts a shared material into a slot, adding empty slots up to it.
    void SetSharedMaterial(std::shared_ptr<Material> material, size_t index = 0);

    // This renderer's own material in a slot: a copy of the shared one made on first use (a
    // white one for an empty slot), kept for later calls. nullptr for a slot out of range,
    // except slot 0, which is made when the renderer has none.
    std::shared_ptr<Material> GetMaterial(size_t index = 0);
    size_t MaterialCount() const { return materials_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Kept by the draw pass from frame to frame, and read by nothing else: how this renderer
    // looked (a hash of its mesh and materials, and where it stood) when it was last seen to
    // change, since which frame it has looked so, the last frame it was seen in, and until
    // when it counts as restless (it moved after being still), so that a still view can be
    // kept as an image (see the GL renderer's still layer).
    struct DrawMemo {
        uint64_t signature = 0;
        Mat4 keptModel;
        uint64_t sameSince = 0;
        uint64_t lastFrame = 0;
        uint64_t restlessUntil = 0;
    };
    DrawMemo drawMemo;

private:
    // One per sub-mesh.
    std::vector<std::shared_ptr<Material>> materials_;
    // Slots holding this renderer's own copy; not a designer field, so a template copy
    // shares the materials and makes its own copy when it first changes one.
    std::vector<bool> ownCopy_;
};

} // namespace engine
