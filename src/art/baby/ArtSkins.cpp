/*
 * Keeps one table row of colours and accessory per skin and turns rows into baby models. Register
 * stores a builder for each row under the skin's model name, while Build makes a single model at
 * once. Both go through BuildWith, which takes the look from the table by skin and leaves the
 * choice of meshes to its caller.
 */
#include "art/baby/ArtSkins.h"

#include <array>

#include "art/baby/ArtBabyMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "skins/AssetManager.h"

namespace {

// Rows are matched by their skin value, not by position; only the first row's place matters, as
// LookOf falls back to it.
struct Skin {
    PlayerSkin skin = PlayerSkin::Default;
    ArtBabyLook look;
};

// Dress and hair colours far apart on the wheel, so that a chain of one skin reads at once
// from behind; the accessory sits on top where the game camera sees it.
constexpr std::array<Skin, 5> SKINS = {{
    {PlayerSkin::Default,
     {{1.00f, 0.50f, 0.68f},
      {0.50f, 0.30f, 0.16f},
      {1.00f, 0.45f, 0.65f},
      ArtAccessory::Bow,
      {0.93f, 0.18f, 0.40f},
      {1.00f, 0.85f, 0.30f}}},
    {PlayerSkin::Dress2,
     {{0.30f, 0.66f, 1.00f},
      {1.00f, 0.83f, 0.36f},
      {0.30f, 0.66f, 1.00f},
      ArtAccessory::Cap,
      {0.95f, 0.27f, 0.27f},
      {1.00f, 1.00f, 1.00f}}},
    {PlayerSkin::Dress3,
     {{0.45f, 0.85f, 0.35f},
      {0.92f, 0.42f, 0.18f},
      {0.45f, 0.85f, 0.35f},
      ArtAccessory::Flower,
      {1.00f, 1.00f, 1.00f},
      {1.00f, 0.82f, 0.20f}}},
    {PlayerSkin::Dress4,
     {{0.62f, 0.40f, 0.98f},
      {0.22f, 0.16f, 0.24f},
      {0.62f, 0.40f, 0.98f},
      ArtAccessory::Crown,
      {1.00f, 0.80f, 0.22f},
      {1.00f, 0.35f, 0.60f}}},
    {PlayerSkin::Dress5,
     {{1.00f, 0.60f, 0.18f},
      {1.00f, 0.95f, 0.82f},
      {1.00f, 0.60f, 0.18f},
      ArtAccessory::Glasses,
      {0.15f, 0.75f, 0.85f},
      {0.15f, 0.75f, 0.85f}}},
}};

std::unique_ptr<engine::GameObject> BuildWith(PlayerSkin skin,
                                              const std::shared_ptr<const ArtBabyMeshes>& meshes) {
    return ArtBaby::Build(AssetManager::SkinModelName(skin), ArtSkins::LookOf(skin), meshes);
}

} // namespace

// The reference points into the constant table, so it stays valid for the life of the process.
const ArtBabyLook& ArtSkins::LookOf(PlayerSkin skin) {
    for (const Skin& s : SKINS)
        if (s.skin == skin) return s.look;
    return SKINS[0].look;
}

void ArtSkins::Register() {
    // Made once, before the loop: a Make() inside the builder would give each model separate
    // meshes and end the sharing.
    const std::shared_ptr<const ArtBabyMeshes> meshes = ArtBabyMeshes::Make();
    for (const Skin& s : SKINS) {
        const PlayerSkin skin = s.skin;
        // The builder captures copies, so it outlives this call, and its shared pointer keeps the
        // meshes alive as long as it exists.
        engine::Prefabs::Register(AssetManager::SkinModelName(skin),
                                  [skin, meshes] { return BuildWith(skin, meshes); });
    }
}

std::unique_ptr<engine::GameObject> ArtSkins::Build(PlayerSkin skin) {
    return BuildWith(skin, ArtBabyMeshes::Make());
}
