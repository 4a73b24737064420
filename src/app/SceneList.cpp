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
constexpr std::array<const char*, 5> kScenes = {"Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
} // namespace

void RegisterScenes() {
    engine::SceneManager::ClearBuildList();
    SkinModels::Register();
    ElementTemplates::Register();
    engine::SceneManager::AddToBuildList(kScenes[0], GameScene::Build);
    engine::SceneManager::AddToBuildList(kScenes[1], HomeSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(kScenes[2], ResultSceneBuilder::Build);
    engine::SceneManager::AddToBuildList(kScenes[3], RewardSkinBuilder::Build);
    engine::SceneManager::AddToBuildList(kScenes[4], ChestRoomBuilder::Build);
}

std::string SceneName(int buildIndex) {
    return buildIndex >= 0 && size_t(buildIndex) < kScenes.size() ? kScenes[size_t(buildIndex)] : "";
}
