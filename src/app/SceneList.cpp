#include "app/SceneList.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Position in this list = build index; the names are the scenes' names.
constexpr std::array<const char*, 5> kScenes = {"Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
}  // namespace

void RegisterScenes() {
    engine::SceneManager::ClearBuildList();
    for (const char* name : kScenes) {
        // Each scene's builder comes with its subsystem; an empty scene stands in meanwhile.
        engine::SceneManager::AddToBuildList(name, [](engine::Scene&) {});
    }
}

std::string SceneName(int buildIndex) {
    return buildIndex >= 0 && size_t(buildIndex) < kScenes.size() ? kScenes[size_t(buildIndex)] : "";
}
