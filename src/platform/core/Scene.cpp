/*
 * Keeps the ordered, owned root objects of a scene, and gives static access to the scene state
 * that the running Engine holds. The Async calls check their argument and queue a request, whereas
 * LoadScene goes straight to SceneState::Load and returns its scene. ActiveScene and SearchOrder
 * also work without an engine, because they ask Engine::Current and handle null.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

// --- Scene -------------------------------------------------------------------------------

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
// Defined here, where GameObject is a complete type, as deleting the objects held by roots_
// requires.
Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> root, size_t index) {
    GameObject::TreeChanged();
    root->SetTreeScene(this);
    root->parent_ = nullptr;
    root->RefreshActiveInHierarchy();
    // An index past the end appends: with 3 roots, 10 becomes 3. Without the clamp the insert
    // position would lie beyond end().
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

// Passes ownership to the caller, so dropping the result destroys the object. An object that is
// not a root of this scene gives null and leaves everything as it was.
std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    GameObject::TreeChanged();
    // Moved out before the erase, which would otherwise destroy the object along with its slot.
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->SetTreeScene(nullptr);
    return owned;
}

size_t Scene::IndexOf(const GameObject* root) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == root) return i;
    // The size stands for "not found", so callers must compare against it before using the result
    // as an index.
    return roots_.size();
}

// --- SceneManager --------------------------------------------------------------------------

namespace {
Engine::SceneState& S() { return Engine::Get().Scenes(); }
} // namespace

void SceneManager::ClearBuildList() { S().buildList.clear(); }

// Returns the new entry's index, 0 for the first. Duplicate names are accepted, but BuildIndexOf
// then finds only the earliest.
int SceneManager::AddToBuildList(std::string name, SceneBuilder builder) {
    S().buildList.push_back({std::move(name), std::move(builder)});
    return int(S().buildList.size()) - 1;
}

int SceneManager::BuildListSize() { return int(S().buildList.size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

bool SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // True means the request was queued, not that the scene is loaded. The request keeps the build
    // index, not the name.
    S().requests.push_back({Engine::SceneState::Request::Kind::Load, index, mode});
    return true;
}

bool SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= BuildListSize()) {
        Log::Error("Scene number " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    S().requests.push_back({Engine::SceneState::Request::Kind::Load, buildIndex, mode});
    return true;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    return S().Load(index, mode);
}

// Queues an unload only if a loaded scene has this build index and is not already unloading. The
// search ends at the first match, so one call queues at most one request.
bool SceneManager::UnloadSceneAsync(int buildIndex) {
    for (const auto& s : S().loaded) {
        if (s->BuildIndex() == buildIndex && !s->unloading_) {
            S().requests.push_back(
                {Engine::SceneState::Request::Kind::Unload, buildIndex, LoadSceneMode::Additive});
            return true;
        }
    }
    return false;
}

int SceneManager::SceneCount() { return int(S().loaded.size()); }

uint64_t SceneManager::Generation() { return S().generation; }

Scene* SceneManager::GetSceneAt(int index) {
    auto& loaded = S().loaded;
    return index >= 0 && size_t(index) < loaded.size() ? loaded[size_t(index)].get() : nullptr;
}

// A scene under construction takes precedence over the one set as active; with neither, the first
// loaded scene serves. Null means no engine or no scenes.
Scene* SceneManager::ActiveScene() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto& s = e->Scenes();
    if (s.building) return s.building;
    if (s.active) return s.active;
    return s.loaded.empty() ? nullptr : s.loaded.front().get();
}

// Null is allowed and makes ActiveScene fall back to the first loaded scene. The pointer is not
// owned.
void SceneManager::SetActiveScene(Scene* scene) { S().active = scene; }

Scene* SceneManager::PersistentScene() { return &S().Persistent(); }

Scene* SceneManager::CreateScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    scene->loaded_ = true;
    // Taken before the move, which leaves `scene` null; from then on the loaded list owns the
    // scene.
    Scene* raw = scene.get();
    S().loaded.push_back(std::move(scene));
    S().active = raw;
    S().RefreshSearchOrder();
    return raw;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    // The counter only goes up, so the token of a removed listener does not come to mean a later
    // one.
    const int token = ++S().nextListenerToken;
    S().listeners.push_back({token, std::move(listener)});
    return token;
}

// A token that matches no listener removes nothing.
void SceneManager::RemoveSceneLoadedListener(int token) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [token](const auto& p) { return p.first == token; }), l.end());
}

const std::vector<Scene*>& SceneManager::SearchOrder() {
    // Gives the returned reference something to refer to without an engine. Otherwise callers get
    // the engine's own list, not a copy, so they must not keep it beyond the engine's life.
    static const std::vector<Scene*> NONE;
    Engine* e = Engine::Current();
    return e ? e->Scenes().searchOrder : NONE;
}

} // namespace engine
