#pragma once
// Scenes: each loaded scene owns root objects. Scenes are registered in a build list
// (position = build index, name = scene name) as builder functions; loads and unloads are
// requested now and carried out at the start of a following frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Position in the build list; -1 for the scene of objects that survive loads.
    int BuildIndex() const { return buildIndex_; }
    // True once its objects have had their creation calls (false while the builder runs).
    bool IsLoaded() const { return loaded_; }

    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t i) const { return roots_[i].get(); }

    // Engine side: adopt a root object / give one up / find its position.
    void AddRoot(std::unique_ptr<GameObject> root, size_t index = SIZE_MAX);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* root);
    size_t IndexOf(const GameObject* root) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// A scene builder creates the scene's objects (GameObject::Create without a parent puts them
// into the scene being built).
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // The build list.
    static void ClearBuildList();
    static int AddToBuildList(std::string name, SceneBuilder builder);
    static int BuildListSize();
    static int BuildIndexOf(std::string_view name);

    // Requests a load by name or build index; it completes at the start of the next frame.
    // A single load unloads every other scene when it completes. Returns false for an
    // unknown scene (with an error line).
    static bool LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    static bool LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (start-up and tests).
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Requests unloading the first loaded scene with that build index; false when none.
    static bool UnloadSceneAsync(int buildIndex);

    // Loaded scenes in load order (the scene of surviving objects is not counted).
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // The scene new root objects go to when no parent is given.
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    // The scene of objects that survive scene loads.
    static Scene* PersistentScene();
    // Creates an empty scene and makes it active (tests, tools).
    static Scene* CreateScene(std::string name, int buildIndex = -2);

    // Called after each completed load, with the new scene.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int token);

    // First active component of type T in the loaded scenes (surviving objects included).
    template <class T>
    static T* FindFirst(bool includeInactive);

    // Loaded scenes in search order: the surviving objects' scene first, then load order.
    static const std::vector<Scene*>& SearchOrder();
    // Moves whenever a scene is loaded, made or unloaded: what a search of the loaded scenes
    // did not find is still not there while it holds (unless made since by hand).
    static uint64_t Generation();
};

} // namespace engine
