/*
 * Picks the skin to offer from the fixed unlock list and the profile's ownership, and looks up
 * skin and level templates. Nothing is cached here, so a skin bought between two calls changes the
 * next pick.
 */
#include "skins/AssetManager.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "profile/Profile.h"
#include "skins/SkinModel.h"
#include "track/LevelLoader.h"

namespace {
bool Owned(PlayerSkin skin) {
    // Without a profile every skin counts as unowned, so both pickers still return a listed skin.
    const Profile* profile = Profile::Instance();
    return profile && profile->OwnedSkin(skin);
}
} // namespace

PlayerSkin AssetManager::SkinInProgress(int index) const {
    // The index counts skin cycles past the list's length; a negative one (a hand-edited
    // save) wraps the same way instead of indexing before the list.
    const int count = int(UNLOCK_SKIN_LIST.size());
    // With four skins, 5 gives 1; -1 leaves remainder -1, then (-1 + 4) % 4 = 3, the last skin.
    const PlayerSkin indexed = UNLOCK_SKIN_LIST[size_t(((index % count) + count) % count)];
    if (!Owned(indexed)) return indexed;
    for (PlayerSkin skin : UNLOCK_SKIN_LIST)
        if (!Owned(skin)) return skin;
    return PlayerSkin::Default;
}

PlayerSkin AssetManager::RandomRewardSkin() const {
    std::vector<PlayerSkin> unowned;
    for (PlayerSkin skin : UNLOCK_SKIN_LIST)
        if (!Owned(skin)) unowned.push_back(skin);
    // Leaves before the draw, which needs at least one index to choose from.
    if (unowned.empty()) return PlayerSkin::Default;
    return unowned[size_t(engine::Random::Range(0, int(unowned.size())))];
}

std::string AssetManager::SkinModelName(PlayerSkin playerSkin) {
    return std::string(ToString(playerSkin)) + "Model";
}

const SkinModel* AssetManager::GetSkinModel(PlayerSkin playerSkin) const {
    const engine::GameObject* model = engine::Prefabs::Load(SkinModelName(playerSkin));
    // Points into the stored template; Baby::RefreshModel instantiates a copy to wear.
    return model ? model->GetComponent<SkinModel>() : nullptr;
}

std::shared_ptr<const engine::GameObject> AssetManager::GetLevel(int level) const {
    return LevelLoader::Load(level);
}

std::shared_ptr<const engine::GameObject> AssetManager::GetLevel(int level, std::string& error) const {
    return LevelLoader::Load(level, error);
}
