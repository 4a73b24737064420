#pragma once
// Knows the order in which skins are earned and finds the model and level templates in the
// resource store.

#include <array>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "profile/PlayerSkin.h"

class SkinModel;
namespace engine {
class GameObject;
}

class AssetManager : public Singleton<AssetManager> {
public:
    // The order in which skins are offered; Default is never in it.
    static constexpr std::array<PlayerSkin, 4> UNLOCK_SKIN_LIST = {PlayerSkin::Dress2, PlayerSkin::Dress3,
                                                                   PlayerSkin::Dress4, PlayerSkin::Dress5};

    // The skin of the current cycle: the indexed one if not owned, else the first unowned
    // one, else Default.
    PlayerSkin SkinInProgress(int index) const;
    // A random unowned skin, or Default (without drawing) when every skin is owned.
    PlayerSkin RandomRewardSkin() const;
    // The model template of a skin ("Dress2Model"), or null when the store has none.
    const SkinModel* GetSkinModel(PlayerSkin playerSkin) const;
    // Level n's template ("Levels/Level12"), shared and read-only, for the run to copy; null
    // when there is none or its file is broken (which logs one error line).
    std::shared_ptr<const engine::GameObject> GetLevel(int level) const;
    // Same, handing the broken file's error line back instead of logging it (empty when the
    // level does not exist).
    std::shared_ptr<const engine::GameObject> GetLevel(int level, std::string& error) const;
    // The resource name of a skin's model template ("Dress2Model").
    static std::string SkinModelName(PlayerSkin playerSkin);
};
