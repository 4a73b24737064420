/*
 * Turns scene values into asynchronous requests to the engine's scene manager and keeps no record
 * of its own. Opening goes by scene name, while closing, reloading and the loaded check go by
 * build index, so both must agree with the enumeration.
 */
#include "foundation/SceneMaster.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

int BuildIndex(SceneID id) { return static_cast<int>(id); }

bool IsLoaded(SceneID id) {
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        if (engine::SceneManager::GetSceneAt(i)->BuildIndex() == BuildIndex(id)) return true;
    return false;
}

} // namespace

void SceneMaster::OpenScene(SceneID id) {
    engine::SceneManager::LoadSceneAsync(EnumName(id), engine::LoadSceneMode::Additive);
}

void SceneMaster::CloseScene(SceneID id) {
    // One unload request per loaded copy: each request takes the first copy still loaded.
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        if (engine::SceneManager::GetSceneAt(i)->BuildIndex() == BuildIndex(id))
            engine::SceneManager::UnloadSceneAsync(BuildIndex(id));
}

void SceneMaster::ReloadScene(SceneID id) {
    if (!IsLoaded(id)) return;
    engine::SceneManager::LoadSceneAsync(BuildIndex(id), engine::LoadSceneMode::Single);
}

// Scales with the current screen: on a screen 1000 pixels wide, n = 3 gives about 300.
float SceneMaster::Size(int n) const {
    return static_cast<float>(n) * 0.1f *
           static_cast<float>(engine::Engine::Get().GetBackend().ScreenWidth());
}
