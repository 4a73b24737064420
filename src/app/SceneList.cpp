#include "app/SceneList.h"

#include <array>

#include "app/ElementTemplates.h"
#include "app/GameScene.h"
#include "app/HomeSceneBuilder.h"
#include "app/SkinModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Position in this list = build index; the names are the scenes' names.
constexpr std::array<const char*, 5> kScenes = {"Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
}  // namespace

void RegisterScenes() {
    engine::SceneManager::ClearBuildList();
    SkinModels::Register();
    ElementTemplates::Register();
    engine::SceneManager::AddToBuildList(kScenes[0], GameScene::Build);
    engine::SceneManager::AddToBuildList(kScenes[1], HomeSceneBuilder::Build);
    for (size_t i = 2; i < kScenes.size(); ++i) {
        // Each scene's builder comes with its subsystem; an empty scene stands in meanwhile.
        engine::SceneManager::AddToBuildList(kScenes[i], [](engine::Scene&) {});
    }
}

std::string SceneName(int buildIndex) {
    return buildIndex >= 0 && size_t(buildIndex) < kScenes.size() ? kScenes[size_t(buildIndex)] : "";
}
