/*
 * Requests each scene change asynchronously in Single mode, so callers keep running after the call
 * and the old scene stays until the load completes.
 */
#include "menu/MenuScenes.h"

#include "foundation/SceneID.h"
#include "platform/core/Scene.h"

void MenuScenes::LoadMenu() { engine::SceneManager::LoadSceneAsync(MENU, engine::LoadSceneMode::Single); }

void MenuScenes::LoadLevel() { engine::SceneManager::LoadSceneAsync(LEVEL, engine::LoadSceneMode::Single); }

void MenuScenes::ReloadActive() {
    // Without an active scene there is no build position to reload, so nothing happens.
    if (const engine::Scene* active = engine::SceneManager::ActiveScene())
        engine::SceneManager::LoadSceneAsync(active->BuildIndex(), engine::LoadSceneMode::Single);
}

void MenuScenes::LoadGame() {
    engine::SceneManager::LoadSceneAsync(EnumName(SceneID::Gameplay), engine::LoadSceneMode::Single);
}
