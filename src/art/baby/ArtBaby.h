#pragma once
// Builds a baby model template: a little figure in a skin's colours carrying the SkinModel
// the babies and the power modes drive (see ArtBabyClips for the layout the clips pose), and
// the ball a baby rides in the ball-roller mode.

#include <memory>
#include <string>

#include "art/baby/ArtAccessories.h"
#include "platform/core/Rgba.h"

namespace engine {
class GameObject;
}
struct ArtBabyMeshes;

// What tells one skin from another.
struct ArtBabyLook {
    engine::Rgba dress;
    engine::Rgba hair;
    // The skin's colour: the snake's bursts take it.
    engine::Rgba mainColor;
    ArtAccessory accessory = ArtAccessory::Bow;
    engine::Rgba accessoryMain;
    engine::Rgba accessorySecond;
};

class ArtBaby {
public:
    // A model template named `name`: root (SkinModel, body Animator, fill spread) > 0 Figure
    // (0 Body, 1 Dress, 2 Head with the "_FillAmount" material, hair and accessory, 3-4 arms
    // with the hidden dumbbells, 5-6 legs, 7 Neck, 8 wings rig with the wings Animator),
    // 1 Shadow. The meshes are shared; only the materials carry the look.
    static std::unique_ptr<engine::GameObject> Build(std::string name, const ArtBabyLook& look,
                                                     const std::shared_ptr<const ArtBabyMeshes>& meshes);
    // Adds the hidden ball under a baby's own object (not its model: the model rides on
    // top of it) and, when the object carries a Baby, makes it that baby's `ball`.
    static engine::GameObject* BuildBabyBall(engine::GameObject* babyObject);
};
