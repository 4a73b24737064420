#pragma once
// The engine: owns the backend, the time values, the input state, the loaded scenes and the
// engine modules (routines, tweens, physics, ...), and runs the frame.
//
// One frame, in order:
//   1. time values for the frame;
//   2. input state from the backend;
//   3. scene loads and unloads that were requested: new objects get Awake then OnEnable in
//      hierarchy order; then the scene-loaded listeners;
//   4. Start of components that are active and enabled and have not had one;
//   5. Update, in scene order then hierarchy order;
//   6. routines resume (next-frame waits, elapsed timed waits): the first module's step;
//   7. the other modules step (tweens and delayed calls);
//   8. deferred destroys are carried out; modules' end-of-frame work (settings are saved);
//   9. the backend draws and presents.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Routines;

// A subsystem that the engine steps with the frame. Created on first use through
// Engine::Module<T>() and destroyed with the engine, in reverse order of creation.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Steps 6 (the routines) and 7 of the frame, in the order the modules were made.
    virtual void OnFrameStep() {}
    // Step 8, after the deferred destroys.
    virtual void OnEndOfFrame() {}
    // Before scenes are torn down when the engine shuts down.
    virtual void OnShutdown() {}
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; Get() requires one.
    static Engine* Current();
    static Engine& Get();

    // Runs one frame (see the order above).
    void Step();
    // Runs frames until n have passed or a quit was requested.
    void RunFrames(int n);
    // Runs until quit is requested, pacing frames through the backend.
    void Run();

    // Every frame lasts exactly `seconds` (0 returns to the backend's clock).
    void SetFixedStep(float seconds) { time_.fixedStep = seconds; }

    // Application events: pause (sent to the background) and an orderly quit.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Quits with an exit status for the app (a fault that leaves nothing to run).
    void Quit(int exitCode) {
        exitCode_ = exitCode;
        Quit();
    }
    // 0 unless a quit gave one.
    int ExitCode() const { return exitCode_; }

    // Subsystems.
    Backend& GetBackend() { return *backend_; }
    TimeState& TimeData() { return time_; }
    InputState& InputData() { return input_; }

    template <class T>
    T& Module() {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T&>(*m.module);
        modules_.push_back({std::type_index(typeid(T)), std::make_unique<T>()});
        return static_cast<T&>(*modules_.back().module);
    }
    template <class T>
    T* FindModule() {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T*>(m.module.get());
        return nullptr;
    }

    // The routines of the running scenes: the first module, made with the engine.
    Routines& RoutineScheduler() { return *routines_; }

    // --- used by the object model ---
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Scene data, used by SceneManager.
    struct SceneState;
    SceneState& Scenes() { return *scenes_; }
    // Unloads every scene now (tear-down, tests).
    void UnloadAllScenes();

private:
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<EngineModule> module;
    };

    void ProcessSceneRequests();
    void RunStarts();
    void RunUpdates();
    void ProcessDestroys();
    // Lists the components that get calls (active and enabled, awoken), in scene and
    // hierarchy order.
    void CollectAll(std::vector<Component*>& out);
    void CollectActive(GameObject& object, std::vector<Component*>& out);
    // Lists them for the frame calls.
    void CollectFrameCalls();

    std::unique_ptr<Backend> backend_;
    TimeState time_;
    InputState input_;
    double clockStart_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;

    std::unique_ptr<SceneState> scenes_;
    std::vector<ModuleEntry> modules_;

    // Per-frame scratch lists, reused so that a steady frame allocates nothing.
    std::vector<Component*> frameComponents_;
    // The ones of them with an Update of their own, in the same order.
    std::vector<Component*> updateComponents_;
    // The tree version they were listed at (0: to be listed again), and how many of the list
    // have not had their Start.
    uint64_t collectedVersion_ = 0;
    size_t unstarted_ = 0;
    // The components told of a pause or a quit.
    std::vector<Component*> eventComponents_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<ObjectId> destroyObjectIds_; // scratch of ProcessDestroys
    std::vector<ObjectId> destroyComponentIds_;

    Routines* routines_ = nullptr; // the first of modules_
    Engine* previous_ = nullptr;
};

} // namespace engine
