#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/EngineScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Routines.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Destroys one frame queues, with room to spare.
constexpr size_t DESTROYS_KEPT = 256;
} // namespace

// --- SceneState ------------------------------------------------------------------------------

Scene& Engine::SceneState::Persistent() {
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        persistent->loaded_ = true;
        RefreshSearchOrder();
    }
    return *persistent;
}

void Engine::SceneState::RefreshSearchOrder() {
    ++generation;
    GameObject::TreeChanged();
    searchOrder.clear();
    if (persistent) searchOrder.push_back(persistent.get());
    for (auto& s : loaded) searchOrder.push_back(s.get());
}

Scene* Engine::SceneState::Load(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || size_t(buildIndex) >= buildList.size()) return nullptr;
    if (mode == LoadSceneMode::Single) {
        // Everything loaded before goes; the surviving objects' scene stays.
        while (!loaded.empty()) Unload(loaded.back().get());
    }
    auto scene = std::make_unique<Scene>(buildList[size_t(buildIndex)].name, buildIndex);
    Scene* raw = scene.get();
    loaded.push_back(std::move(scene));
    // Build with lifecycle calls held back, so that every object's creation call sees the
    // whole scene.
    Scene* previousBuilding = building;
    building = raw;
    if (buildList[size_t(buildIndex)].builder) buildList[size_t(buildIndex)].builder(*raw);
    building = previousBuilding;
    raw->loaded_ = true;
    if (mode == LoadSceneMode::Single || !active) active = raw;
    RefreshSearchOrder();
    for (size_t i = 0; i < raw->roots_.size(); ++i) {
        GameObject* root = raw->roots_[i].get();
        if (root->ActiveSelf()) Lifecycle::Activate(*root);
    }
    // Listeners may add or remove listeners while being called.
    for (size_t i = 0; i < listeners.size(); ++i) {
        auto listener = listeners[i].second;
        listener(*raw);
    }
    return raw;
}

void Engine::SceneState::Unload(Scene* scene) {
    auto it = std::find_if(loaded.begin(), loaded.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == loaded.end()) return;
    scene->unloading_ = true;
    for (size_t i = 0; i < scene->roots_.size(); ++i) Lifecycle::TearDown(*scene->roots_[i]);
    // Tear-down calls may have moved objects elsewhere; look the scene up again.
    it = std::find_if(loaded.begin(), loaded.end(), [scene](const auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded.erase(it);
    if (active == scene) active = loaded.empty() ? nullptr : loaded.front().get();
    RefreshSearchOrder();
    owned.reset();
}

void Engine::SceneState::ProcessRequests() {
    if (requests.empty()) return;
    // Requests made by the creation calls of this batch wait for the next frame.
    std::vector<Request> batch;
    batch.swap(requests);
    for (const Request& r : batch) {
        if (r.kind == Request::Kind::Load) {
            Load(r.buildIndex, r.mode);
            continue;
        }
        for (auto& s : loaded) {
            if (s->BuildIndex() == r.buildIndex) {
                Unload(s.get());
                break;
            }
        }
    }
}

// --- Engine ------------------------------------------------------------------------------------

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), scenes_(std::make_unique<SceneState>()), previous_(g_current) {
    g_current = this;
    clockStart_ = backend_->NowSeconds();
    frameComponents_.reserve(4096);
    updateComponents_.reserve(4096);
    eventComponents_.reserve(4096);
    // Effects that end themselves and objects a frame lets go: queued without growing.
    destroyObjects_.reserve(DESTROYS_KEPT);
    destroyComponents_.reserve(DESTROYS_KEPT);
    destroyObjectIds_.reserve(DESTROYS_KEPT);
    destroyComponentIds_.reserve(DESTROYS_KEPT);
    // Made first, so that routines resume before the tweens step.
    routines_ = &Module<Routines>();
}

Engine::~Engine() {
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->module->OnShutdown();
    UnloadAllScenes();
    // Last made, first gone: the routines' frames go last.
    while (!modules_.empty()) modules_.pop_back();
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
    assert(g_current && "no engine is running");
    return *g_current;
}

void Engine::UnloadAllScenes() {
    while (!scenes_->loaded.empty()) scenes_->Unload(scenes_->loaded.back().get());
    if (scenes_->persistent) {
        Scene* p = scenes_->persistent.get();
        for (size_t i = 0; i < p->roots_.size(); ++i) Lifecycle::TearDown(*p->roots_[i]);
        scenes_->persistent.reset();
        scenes_->RefreshSearchOrder();
    }
}

void Engine::Step() {
    // 1. time
    if (time_.fixedStep > 0) {
        time_.Advance(time_.fixedStep, time_.realtime + time_.fixedStep);
    } else {
        const double now = backend_->NowSeconds() - clockStart_;
        time_.Advance(float(now - time_.realtime), now);
    }
    // 2. input
    input_.BeginFrame();
    backend_->PollEvents(*this, input_);
    // 3. scenes
    scenes_->ProcessRequests();
    // 4 and 5. first-frame and per-frame calls, to the components listed at the start of the
    // frame (listed again only when something changed since the last list)
    GameObject::NextListingFrame();
    if (collectedVersion_ != GameObject::TreeVersion()) CollectFrameCalls();
    RunStarts();
    RunUpdates();
    // 6 and 7. modules: the routines resume, then the tweens and the rest step
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnFrameStep();
    // 8. destroys, then end-of-frame work
    ProcessDestroys();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnEndOfFrame();
    // Changed settings reach the disk once per frame at most.
    if (Settings::HasUnsavedChanges()) Settings::Save();
    // 9. draw
    backend_->Present(*this);
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i) Step();
}

void Engine::Run() {
    while (!quitRequested_) {
        Step();
        backend_->WaitForNextFrame();
    }
}

void Engine::CollectAll(std::vector<Component*>& out) {
    out.clear();
    for (Scene* scene : scenes_->searchOrder)
        for (size_t i = 0; i < scene->roots_.size(); ++i) CollectActive(*scene->roots_[i], out);
}

void Engine::CollectFrameCalls() {
    CollectAll(frameComponents_);
    collectedVersion_ = GameObject::TreeVersion();
    const uint32_t list = GameObject::NewList();
    updateComponents_.clear();
    unstarted_ = 0;
    for (Component* c : frameComponents_) {
        c->listedIn_ = list;
        if (c->HasOwnUpdate()) updateComponents_.push_back(c);
        unstarted_ += !c->started_ && c->IsActiveAndEnabled();
    }
}

void Engine::CollectActive(GameObject& object, std::vector<Component*>& out) {
    if (!object.ActiveSelf() || object.DestroyPending()) return;
    for (auto& c : object.components_)
        if (c->enabled_ && c->awoken_) out.push_back(c.get());
    for (auto& child : object.children_) CollectActive(*child, out);
}

void Engine::RunStarts() {
    // Only a list with components still to start has work here.
    if (unstarted_ == 0) return;
    // Index loop: a Start may create objects, which wait for the next frame.
    const size_t n = frameComponents_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameComponents_[i];
        if (c->started_ || !c->IsActiveAndEnabled() || c->ShownSinceListing()) continue;
        c->started_ = true;
        --unstarted_;
        c->Start();
    }
}

void Engine::RunUpdates() {
    const size_t n = updateComponents_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateComponents_[i];
        if (!c->started_ || !c->IsActiveAndEnabled() || c->ShownSinceListing()) continue;
        c->Update();
    }
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // A list of its own: a frame that is going on keeps its list.
    CollectAll(eventComponents_);
    for (Component* c : eventComponents_) c->OnApplicationPause(paused);
    eventComponents_.clear();
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    CollectAll(eventComponents_);
    for (Component* c : eventComponents_) c->OnApplicationQuit();
    eventComponents_.clear();
    if (Settings::HasUnsavedChanges()) Settings::Save();
}

// --- destroy ---------------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    GameObject::TreeChanged();
    destroyObjects_.push_back(object);
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
}

void Engine::ProcessDestroys() {
    // Destroy calls made by OnDestroy are carried out in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Ids, not pointers: tearing one object down may delete another queued one.
        std::vector<ObjectId>& objects = destroyObjectIds_;
        std::vector<ObjectId>& components = destroyComponentIds_;
        objects.clear();
        components.clear();
        for (GameObject* o : destroyObjects_) objects.push_back(o->Id());
        destroyObjects_.clear();
        for (Component* c : destroyComponents_) components.push_back(c->Id());
        destroyComponents_.clear();

        for (ObjectId id : components) {
            auto* c = static_cast<Component*>(ObjectRegistry::Instance().Find(id));
            if (!c) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            routines_->StopAllOf(c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            GameObject::TreeChanged();
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        for (ObjectId id : objects) {
            auto* o = static_cast<GameObject*>(ObjectRegistry::Instance().Find(id));
            if (!o) continue; // went with a destroyed parent
            Lifecycle::TearDown(*o);
            std::unique_ptr<GameObject> owned = o->DetachFromParent();
        }
    }
}

} // namespace engine
