/*
 * Mixes colours, turns them into materials and hangs meshes with those materials under a parent
 * object. Glow and SeeThrough start from Lit and change one property each, so a change to Lit
 * reaches all three. Nothing is cached: every call to them makes a new material, and sharing one
 * between parts is up to the caller.
 */
#include "art/core/ArtPalette.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

using engine::GameObject;
using engine::Rgba;

// Each channel covers the share t of its way to 1: 0.30 with t = 0.5 gives 0.65. t is not clamped,
// so values outside 0..1 can leave the colour range.
Rgba ArtPalette::Lighter(Rgba c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba ArtPalette::Darker(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

std::shared_ptr<engine::Material> ArtPalette::Lit(Rgba color, std::string name) {
    return std::make_shared<engine::Material>(color, std::move(name));
}

std::shared_ptr<engine::Material> ArtPalette::Glow(Rgba color, float strength, std::string name) {
    auto material = Lit(color, std::move(name));
    // A strength above 1 makes the emission brighter than the base colour; nothing here limits it.
    material->emission = {color.r * strength, color.g * strength, color.b * strength, 1.0f};
    return material;
}

std::shared_ptr<engine::Material> ArtPalette::SeeThrough(Rgba color, std::string name) {
    auto material = Lit(color, std::move(name));
    material->transparent = true;
    return material;
}

GameObject* ArtPalette::AddPart(const std::string& name, GameObject* parent,
                                std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                engine::Vec3 scale, engine::Quat rotation) {
    GameObject* part = GameObject::Create(name, parent);
    engine::Transform& t = part->GetTransform();
    t.SetLocalPositionAndRotation(position, rotation);
    t.SetLocalScale(scale);
    part->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return part;
}

// Takes no scale or rotation: the part keeps those it was created with.
GameObject* ArtPalette::AddSkinnedPart(const std::string& name, GameObject* parent,
                                       std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material, engine::Vec3 position) {
    GameObject* part = GameObject::Create(name, parent);
    part->GetTransform().SetLocalPosition(position);
    auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
    return part;
}
