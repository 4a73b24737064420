#include "art/baby/ArtFillSpread.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "snake/Baby.h"

namespace {

constexpr const char* FILL = "_FillAmount";
// The draw pass's level: 0 at the bottom of a renderer's bounds for EMPTY, 1 at the top for
// FULL, in steps of 1 / FILL_RANGE per unit of the property.
constexpr float FILL_RANGE = ArtFillSpread::EMPTY - ArtFillSpread::FULL;

const engine::Mesh* MeshOf(const engine::Renderer& renderer) {
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer))
        return skinned->sharedMesh.get();
    if (const auto* plain = dynamic_cast<const engine::MeshRenderer*>(&renderer))
        if (const engine::MeshFilter* filter = plain->Filter()) return filter->sharedMesh.get();
    return nullptr;
}

// World heights of the bottom and the top of a renderer's mesh bounds, or false without a
// mesh of some height.
bool HeightRange(const engine::Renderer& renderer, float& bottom, float& top) {
    const engine::Mesh* mesh = MeshOf(renderer);
    if (!mesh) return false;
    const engine::Bounds& b = mesh->GetBounds();
    if (b.Size().y <= 0.0f) return false;
    const engine::Transform& t = renderer.GetTransform();
    bottom = t.TransformPoint({b.center.x, b.Min().y, b.center.z}).y;
    top = t.TransformPoint({b.center.x, b.Max().y, b.center.z}).y;
    return top > bottom;
}

} // namespace

void ArtFillSpread::Start() {
    if (GetComponentInParent<Baby>()) SetEnabled(false);
}

void ArtFillSpread::Update() {
    const engine::Renderer* m = master.Get();
    const std::shared_ptr<engine::Material> material = m ? m->SharedMaterial(0) : nullptr;
    if (!material || !material->HasFloat(FILL) || material->GetFloat(FILL) == spread) return;
    Spread();
}

void ArtFillSpread::Spread() {
    engine::Renderer* m = master.Get();
    const std::shared_ptr<engine::Material> material = m ? m->SharedMaterial(0) : nullptr;
    if (!material) return;
    spread = material->GetFloat(FILL);
    float bottom = 0.0f, top = 0.0f;
    if (!HeightRange(*m, bottom, top)) return;
    const float level = std::clamp((EMPTY - spread) / FILL_RANGE, 0.0f, 1.0f);
    const float line = bottom + (top - bottom) * level;

    std::vector<engine::Renderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        if (r == m || !HeightRange(*r, bottom, top)) continue;
        // The value whose level, over this renderer's own bounds, falls on the same line;
        // the draw pass clamps levels beyond the bounds.
        const float value = EMPTY - FILL_RANGE * (line - bottom) / (top - bottom);
        for (size_t slot = 0; slot < std::max<size_t>(1, r->MaterialCount()); ++slot)
            if (const auto own = r->GetMaterial(slot)) own->SetFloat(FILL, value);
    }
}

void ArtFillSpread::Fields(engine::FieldVisitor& v) { v("master", master); }
