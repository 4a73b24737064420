#pragma once
// The five skin model templates ("DefaultModel", "Dress2Model", ...), built in code as
// placeholder figures until the real art arrives, and registered in engine::Prefabs by name.

#include <memory>

#include "profile/PlayerSkin.h"

namespace engine {
class GameObject;
}

class SkinModels {
public:
    // Registers the builders of the five templates (built on first use).
    static void Register();
    // Builds the template of one skin: a little figure carrying a SkinModel.
    static std::unique_ptr<engine::GameObject> Build(PlayerSkin skin);
};
