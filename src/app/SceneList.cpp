#include "app/SceneList.h"

#include <array>
#include <string_view>

#include "app/ChestRoomBuilder.h"
#include "app/GameScene.h"
#include "app/HomeSceneBuilder.h"
#include "app/MenuLevelSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/ResultSceneBuilder.h"
#include "app/RewardSkinBuilder.h"
#include "app/SkinModels.h"
#include "art/ElementTemplates.h"
#include "art/baby/ArtCharacters.h"
#include "menu/MenuScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Position in this list = build index; the names are the scenes' names. The game's five come
// first, at the positions SceneID gives them; the menu front-end's two follow.
//
// The front-end was made for a build list of its own, which maps onto this one so:
//
//   front-end scene                          here
//   position 0, "MenuManger" (its menu)      "MenuManger", position 5
//   position 1 (the game after the           "MenuLevel", position 6, playing the level
//     character selection)                     "Level Number" names (level 1 when unset)
//   position n + 1 (level n, picked in the   "MenuLevel", with "Level Number" = n, one of
//     level selection)                         the game's designed levels 1..levelCount
//   "59" (its last level)                    "MenuLevel" on the last designed level
//   "4" (where play goes on after the last)  "MenuLevel" with "Level Number" = 4
//   reload of the active scene (retry)       "MenuLevel" again, on the same level
constexpr std::array<const char*, 7> SCENES = {"Gameplay",  "Home",       "Result",   "RewardSkin",
                                               "ChestRoom", "MenuManger", "MenuLevel"};
static_assert(std::string_view(SCENES[5]) == MenuScenes::MENU);
static_assert(std::string_view(SCENES[6]) == MenuScenes::LEVEL);
} // namespace

void RegisterScenes() {
    engine::SceneManager::ClearBuildList();
    SkinModels::Register();
    ElementTemplates::Register();
    ArtCharacters::Register();
    engine::SceneManager::AddToBuildList(SCENES[0], GameScene::Build);
    engine::SceneManager::AddToBuildList(SCENES[1], HomeSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[2], ResultSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[3], RewardSkinBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[4], ChestRoomBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[5], MenuSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[6], MenuLevelSceneBuilder::Build);
}

std::string SceneName(int buildIndex) {
    return buildIndex >= 0 && size_t(buildIndex) < SCENES.size() ? SCENES[size_t(buildIndex)] : "";
}
