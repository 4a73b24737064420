#include "app/SkinModels.h"

#include "art/baby/ArtSkins.h"
#include "art/scenery/ArtSceneryKinds.h"
#include "platform/core/GameObject.h"

// The templates are the art's baby models (ArtSkins).
std::unique_ptr<engine::GameObject> SkinModels::Build(PlayerSkin skin) { return ArtSkins::Build(skin); }

// The scenery kinds of the level files are the art's too, and come up at the same moment.
void SkinModels::Register() {
    ArtSkins::Register();
    ArtSceneryKinds::Register();
}
