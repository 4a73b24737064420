#pragma once
// The five skins' baby models ("DefaultModel", "Dress2Model", ...): each skin's dress, hair,
// accessory and main colour on the shared baby figure, registered in engine::Prefabs by name.

#include <memory>

#include "art/baby/ArtBaby.h"
#include "profile/PlayerSkin.h"

namespace engine {
class GameObject;
}

class ArtSkins {
public:
    // The look of a skin (Default for a value outside the enumeration).
    static const ArtBabyLook& LookOf(PlayerSkin skin);
    // Registers the builders of the five templates; they share one set of meshes, so babies
    // of any skin draw instanced with each other.
    static void Register();
    // Builds the template of one skin with meshes of its own.
    static std::unique_ptr<engine::GameObject> Build(PlayerSkin skin);
};
