#pragma once
// The five skin model templates ("DefaultModel", "Dress2Model", ...), built in code by the
// art (ArtSkins), and registered in engine::Prefabs by name.

#include <memory>

#include "profile/PlayerSkin.h"

namespace engine {
class GameObject;
}

class SkinModels {
public:
    // Registers the builders of the five templates (built on first use), and the art's
    // scenery kinds for the level files.
    static void Register();
    // Builds the template of one skin: a little figure carrying a SkinModel.
    static std::unique_ptr<engine::GameObject> Build(PlayerSkin skin);
};
