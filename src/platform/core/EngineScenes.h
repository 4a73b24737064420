#pragma once
// The engine's scene data: the build list, the loaded scenes and the pending requests.
// Internal to the engine (Scene.cpp and Engine.cpp).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

struct Engine::SceneState {
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct Request {
        enum class Kind { Load, Unload };
        Kind kind;
        int buildIndex;
        LoadSceneMode mode;
    };

    std::vector<BuildEntry> buildList;
    std::vector<std::unique_ptr<Scene>> loaded; // load order
    std::unique_ptr<Scene> persistent;          // objects that survive scene loads
    Scene* active = nullptr;
    Scene* building = nullptr; // the scene whose builder is running
    std::vector<Request> requests;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
    int nextListenerToken = 0;
    std::vector<Scene*> searchOrder; // persistent first, then load order
    uint64_t generation = 0;         // moves whenever searchOrder changes

    Scene& Persistent();
    void RefreshSearchOrder();
    // Builds and loads a scene now; a single load unloads every other scene first.
    Scene* Load(int buildIndex, LoadSceneMode mode);
    // Unloads a loaded scene now: its objects get their last calls and are deleted.
    void Unload(Scene* scene);
    // Carries out the requests made since the last frame, in request order.
    void ProcessRequests();
};

} // namespace engine
