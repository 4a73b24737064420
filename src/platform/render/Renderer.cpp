/*
 * Manages a renderer's material slots and its place in the render world's list. Slots start out
 * shared; GetMaterial swaps a slot's pointer for a private copy and marks it in ownCopy_, and
 * setting a shared material clears that mark.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderJson.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.clear();
}

std::shared_ptr<Material> Renderer::SharedMaterial(size_t index) const {
    return index < materials_.size() ? materials_[index] : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, size_t index) {
    // Setting slot 2 of an empty renderer gives three slots, with 0 and 1 null.
    if (index >= materials_.size()) materials_.resize(index + 1);
    materials_[index] = std::move(material);
    if (index < ownCopy_.size()) ownCopy_[index] = false;
}

std::shared_ptr<Material> Renderer::GetMaterial(size_t index) {
    if (index >= materials_.size()) {
        if (index != 0) return nullptr;
        materials_.resize(1);
    }
    // ownCopy_ may be shorter than materials_; the added slots count as shared, so they are copied
    // below before being handed out.
    if (ownCopy_.size() < materials_.size()) ownCopy_.resize(materials_.size(), false);
    if (ownCopy_[index] && materials_[index]) return materials_[index];
    const Material* shared = materials_[index].get();
    materials_[index] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    ownCopy_[index] = true;
    return materials_[index];
}

void Renderer::OnEnable() { RenderWorld::Get().renderers.Add(this); }

void Renderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->renderers.Remove(this);
}

void Renderer::Fields(FieldVisitor& v) { v("materials", materials_); }

} // namespace engine
