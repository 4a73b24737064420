#pragma once
// Component: the base of every behaviour attached to a scene object, with the lifecycle calls
// the game relies on. Derive through ComponentT<Derived> so that templates can be copied.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeName.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    // The scene object this component is attached to.
    GameObject* GetGameObject() const { return owner_; }
    Transform& GetTransform() const;

    // The component's own enabled flag; disabled components get no per-frame calls.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy of a loaded scene.
    inline bool IsActiveAndEnabled() const;

    // Lifecycle, called by the engine (see the frame order in Engine.h):
    // once when the object enters a loaded scene active (or first becomes active there);
    virtual void Awake() {}
    // whenever it becomes active and enabled ("shown");
    virtual void OnEnable() {}
    // once before its first per-frame call;
    virtual void Start() {}
    // every frame while active and enabled;
    virtual void Update() {}
    // Whether the class has an Update of its own (ComponentT knows): the engine's frame calls
    // skip the ones that would do nothing.
    virtual bool HasOwnUpdate() const { return true; }
    // whenever it stops being active and enabled ("hidden");
    virtual void OnDisable() {}
    // last call before it is deleted (only if it was awoken).
    virtual void OnDestroy() {}
    // the application was sent to the background (true) or came back (false);
    virtual void OnApplicationPause(bool /*paused*/) {}
    // the application is quitting in an orderly way.
    virtual void OnApplicationQuit() {}

    // Lists the designer fields by name (copied with templates, loaded from level files).
    virtual void Fields(FieldVisitor& /*v*/) {}
    // A fresh, default-constructed component of the same class.
    virtual std::unique_ptr<Component> CloneEmpty() const = 0;
    // The class name, for logs and the developer overlay.
    virtual const std::string& ClassName() const = 0;

    // Starts a routine owned by this component: it runs at once up to its first wait, and
    // stops when stopped by handle, when the component is destroyed, or when its object is
    // deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Shortcuts to the owner's component queries.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class Cloner;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping.
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;

    // The engine's list of frame calls: the list this component was last put in, and, in a
    // frame in which its object was shown or hidden or it was enabled or disabled, whether it
    // was active and enabled when that frame's list was taken (one that became so after that
    // point waits for the next frame).
    bool ShownSinceListing() const;
    void NoteActivityChange(bool activeBefore);
    bool activeAtListing_ = false;
    uint32_t changedInFrame_ = 0;
    uint32_t listedIn_ = 0;
};

// CRTP helper that gives each component class its copy factory and its name.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    std::unique_ptr<Component> CloneEmpty() const override { return std::make_unique<Derived>(); }
    const std::string& ClassName() const override { return TypeName<Derived>(); }
    bool HasOwnUpdate() const override {
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
    }
};

} // namespace engine

// Component's query shortcuts are defined after GameObject.
#include "platform/core/GameObject.h"
