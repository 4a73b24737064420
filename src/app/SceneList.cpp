#include "app/SceneList.h"

#include <array>

#include "app/ChestRoomBuilder.h"
#include "app/GameScene.h"
#include "app/HomeSceneBuilder.h"
#include "app/ResultSceneBuilder.h"
#include "app/RewardSkinBuilder.h"
#include "app/SkinModels.h"
#include "art/ElementTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Position in this list = build index; the names are the scenes' names.
constexpr std::array<const char*, 5> SCENES = {"Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
} // namespace

void RegisterScenes() {
    engine::SceneManager::ClearBuildList();
    SkinModels::Register();
    ElementTemplates::Register();
    engine::SceneManager::AddToBuildList(SCENES[0], GameScene::Build);
    engine::SceneManager::AddToBuildList(SCENES[1], HomeSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[2], ResultSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[3], RewardSkinBuilder::Build);
    engine::SceneManager::AddToBuildList(SCENES[4], ChestRoomBuilder::Build);
}

std::string SceneName(int buildIndex) {
    return buildIndex >= 0 && size_t(buildIndex) < SCENES.size() ? SCENES[size_t(buildIndex)] : "";
}
