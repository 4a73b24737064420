/*
 * Runs level selection on the two level values kept in MenuStore. Awake seeds them when they read
 * as 0, and OnEnable hides the first locks as far as progress reaches. SelectLevels stores the
 * choice before the scene load starts, because the level scene takes its level from the store.
 */
#include "menu/LevelManager.h"

#include <algorithm>
#include <string>

#include "menu/MenuScenes.h"
#include "menu/MenuStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void LevelManager::Awake() {
    if (MenuStore::LevelNumber(levelCount) == 0) MenuStore::SetInt(MenuKeys::LEVEL_NUMBER, 1);
    if (MenuStore::LevelCompleted(levelCount) == 0) MenuStore::SetInt(MenuKeys::LEVEL_COMPLETED, 2);
}

void LevelManager::Start() {
    engine::Log::Info("Level Completed == " + std::to_string(MenuStore::LevelCompleted(levelCount)));
    engine::Log::Info("Level Number == " + std::to_string(MenuStore::LevelNumber(levelCount)));
}

void LevelManager::OnEnable() {
    // Level Completed is one more than the unlocked levels: 4 opens levels 1 to 3. The clamp turns
    // an absent value (-1) into 0 and stops at the last overlay.
    const int unlocked = std::clamp(MenuStore::LevelCompleted(levelCount) - 1, 0, int(Unlock_Levels.size()));
    for (int i = 0; i < unlocked; ++i)
        if (engine::GameObject* lock = Unlock_Levels[size_t(i)].Get()) lock->SetActive(false);
}

void LevelManager::SelectLevels(int level_Value) {
    // LoadLater waits in game seconds, so a time scale left at 0 would hold the loading panel
    // forever.
    engine::Time::SetTimeScale(1.0f);
    MenuStore::SetInt(MenuKeys::LEVEL_NUMBER, level_Value);
    if (engine::GameObject* loading = Loadings.Get()) loading->SetActive(true);
    StartRoutine(LoadLater());
}

engine::Routine LevelManager::LoadLater() {
    co_await engine::WaitForSeconds{LOAD_WAIT};
    // The front-end's level n + 1 in its build list: this game's level scene, on level n.
    MenuScenes::LoadLevel();
}

void LevelManager::Fields(engine::FieldVisitor& v) {
    v("Unlock_Levels", Unlock_Levels);
    v("Loadings", Loadings);
    v("levelCount", levelCount);
}
