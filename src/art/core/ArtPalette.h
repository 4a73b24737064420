#pragma once
// The shared colours and materials of the art, and the one way every art builder adds a
// drawn part. Materials that differ only in colour are drawn together (the colour goes per
// instance), so the art keeps to plain lit materials and spends the few other states
// (glow, see-through, the fill) where they show.

#include <memory>
#include <string>

#include "platform/core/Quat.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
} // namespace engine

class ArtPalette {
public:
    // Colours shared by every figure and prop.
    static constexpr engine::Rgba SKIN_TONE{1.00f, 0.84f, 0.72f};
    static constexpr engine::Rgba EYE{0.13f, 0.10f, 0.20f};
    static constexpr engine::Rgba CHEEK{1.00f, 0.58f, 0.62f};
    static constexpr engine::Rgba MOUTH{0.78f, 0.26f, 0.34f};
    static constexpr engine::Rgba SHIRT{1.00f, 0.97f, 0.92f};
    static constexpr engine::Rgba SHOE{1.00f, 1.00f, 1.00f};
    static constexpr engine::Rgba GOLD{1.00f, 0.80f, 0.22f};
    static constexpr engine::Rgba IRON{0.30f, 0.32f, 0.40f};
    static constexpr engine::Rgba WHITE{1.00f, 1.00f, 1.00f};
    static constexpr engine::Rgba GAIN{0.30f, 0.92f, 0.42f};
    static constexpr engine::Rgba LOSS{1.00f, 0.32f, 0.34f};
    static constexpr engine::Rgba GEM{0.35f, 0.85f, 1.00f};

    // `color` moved towards white / black by t (0..1); alpha kept.
    static engine::Rgba Lighter(engine::Rgba color, float t);
    static engine::Rgba Darker(engine::Rgba color, float t);

    // A lit material of one colour.
    static std::shared_ptr<engine::Material> Lit(engine::Rgba color, std::string name = {});
    // A lit material that also gives off `strength` of its own colour (pickups read in shade
    // and from far away).
    static std::shared_ptr<engine::Material> Glow(engine::Rgba color, float strength, std::string name = {});
    // A see-through material: its colour's alpha (and the mesh's vertex alpha) blend.
    static std::shared_ptr<engine::Material> SeeThrough(engine::Rgba color, std::string name = {});

    // A child drawing `mesh` with `material` (MeshFilter + MeshRenderer), placed locally.
    static engine::GameObject* AddPart(const std::string& name, engine::GameObject* parent,
                                       std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                       engine::Vec3 scale = engine::Vec3::One(),
                                       engine::Quat rotation = engine::Quat::Identity());
    // The same with a SkinnedMeshRenderer (blend-shape weights per copy).
    static engine::GameObject* AddSkinnedPart(const std::string& name, engine::GameObject* parent,
                                              std::shared_ptr<engine::Mesh> mesh,
                                              std::shared_ptr<engine::Material> material,
                                              engine::Vec3 position);
};
