#pragma once
// GameObject: a node of the scene graph with a name, a layer, an active flag, a transform,
// ordered children and components. Hierarchy queries walk depth first, parents before
// children, siblings in order.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object under `parent`, or as a root of the scene being built or the active
    // scene when parent is null. Lifecycle calls of its components follow the usual rules.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Creates a detached root that belongs to no scene: a template that gets no lifecycle
    // calls. Its owner keeps it alive; Instantiate copies it into a scene.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    // Identity.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Active flags: the object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; components get OnEnable/OnDisable as their state changes.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the world placement is kept, otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    // Room for `count` children: objects moved under this one later, up to that many in all,
    // ask for no memory (a run's set-up reserves for what its play moves around).
    void ReserveChildren(size_t count) { children_.reserve(count); }
    GameObject* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Position among the parent's children (or the scene's roots).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // The root object of this hierarchy.
    GameObject* Root();
    // The scene this object lives in, or nullptr for a template (or a branch taken out of
    // its tree).
    Scene* GetScene() const { return scene_; }
    // Whether this object is in a loaded scene (and so receives lifecycle calls).
    bool IsLive() const { return scene_ && scene_->IsLoaded(); }
    // True when `ancestor` is this object or one of its parents.
    bool IsChildOf(const GameObject* ancestor) const;
    // First child (depth first) with the name, or nullptr.
    GameObject* FindChild(std::string_view name, bool recursive = true) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (level loaders, copies).
    Component* AttachComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            // No class derives from T: only its own type matches, one type test per component
            // instead of a walk up every base of every component.
            for (const auto& c : components_) {
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            }
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // First component of type T on this object or below, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindInChildren<T>(includeInactive);
    }
    // Every component of type T on this object and below, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        CollectInChildren(out, includeInactive);
    }
    // Calls `f(T&)` for every component of type T on this object and below, in hierarchy
    // order, without making a list (so without allocating). `f` may switch objects on and off
    // but must not move objects into or out of this tree.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get())) f(*t);
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->ForEachComponentInChildren<T>(f, includeInactive);
    }
    // First component of type T on this object or its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out) const {
        for (const GameObject* o = this; o; o = o->parent_) o->GetComponents(out);
    }

    // Marked for destruction at the end of the frame (Destroy).
    bool DestroyPending() const { return destroyPending_; }

    // Moves whenever what the engine calls each frame may have changed anywhere: an object
    // made, moved, reordered, marked for destruction or deleted, a component attached,
    // awoken or removed, or a branch shown or a component enabled that the engine's list does
    // not hold (or that has yet to start). While it holds, that list stays as it was: a hidden
    // branch or a disabled component keeps its place in it and is passed over meanwhile.
    static uint64_t TreeVersion() { return treeVersion_; }
    static void TreeChanged() { ++treeVersion_; }
    // Counts the engine's frames at the point where it lists the components it calls: a
    // branch shown or hidden after that point is told apart from one that was active there.
    static uint32_t ListingFrame() { return listingFrame_; }
    static void NextListingFrame() { ++listingFrame_; }
    // The engine took a new list of the components it calls, at the current tree version: the
    // number its components keep.
    static uint32_t NewList() {
        listVersion_ = treeVersion_;
        return ++listNumber_;
    }
    // The component is in the engine's list, and that list is still the one to call.
    static bool InCurrentList(const Component& component);

private:
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;
    friend class Cloner;
    friend void DestroyImmediate(GameObject*);

    explicit GameObject(std::string name);

    // Sets activeInHierarchy_ from this object's own state and its parent's, and passes a
    // change down to the children (whose state then changes too); `all` goes down regardless,
    // for a tree whose states were never set.
    void RefreshActiveInHierarchy(bool all = false);
    // Sets the scene of this object and everything below it (a branch put into a tree or
    // taken out of one).
    void SetTreeScene(Scene* scene);

    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : children_) {
            if (!includeInactive && !c->activeSelf_) continue;
            if (auto* t = c->FindInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        GetComponents(out);
        for (const auto& c : children_) {
            if (!includeInactive && !c->activeSelf_) continue;
            c->CollectInChildren(out, includeInactive);
        }
    }
    std::unique_ptr<GameObject> DetachFromParent();

    // Identity.
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Active and every parent active: kept as the hierarchy changes, so asking costs nothing.
    bool activeInHierarchy_ = true;

    // Hierarchy: a root is owned by its scene (or by whoever holds a template), children by
    // their parent.
    Transform transform_;
    GameObject* parent_ = nullptr;
    // The scene of the tree this object is in, the same on every object of the tree: kept as
    // branches move, so asking costs nothing.
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    bool destroyPending_ = false;

    static inline uint64_t treeVersion_ = 1;
    static inline uint32_t listingFrame_ = 1;
    static inline uint64_t listVersion_ = 0;
    static inline uint32_t listNumber_ = 0;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once, without waiting for the end of the frame (tests and tear-down).
void DestroyImmediate(GameObject* object);

// Copies an object tree under `parent` (or as a root of the active scene); component fields
// are copied and references into the copied tree redirected to the copies. The copy keeps the
// original's local position, rotation and scale relative to its new parent.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Same, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
// Copies the object tree of a component and returns the same component on the copy.
template <class T>
T* Instantiate(const T& original, GameObject* parent = nullptr) {
    const GameObject& go = *original.GetGameObject();
    GameObject* copy = Instantiate(go, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
// Copies a tree into a new detached template (no scene, no lifecycle calls).
std::unique_ptr<GameObject> CloneTemplate(const GameObject& original);

// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// First active component of type T among the loaded scenes, in scene and hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && !destroyPending_ && owner_->ActiveInHierarchy() && owner_->IsLive();
}

inline bool GameObject::InCurrentList(const Component& component) {
    return component.listedIn_ == listNumber_ && listVersion_ == treeVersion_;
}

inline bool Component::ShownSinceListing() const {
    return changedInFrame_ == GameObject::ListingFrame() && !activeAtListing_;
}

inline void Component::NoteActivityChange(bool activeBefore) {
    if (changedInFrame_ == GameObject::ListingFrame()) return;
    changedInFrame_ = GameObject::ListingFrame();
    activeAtListing_ = activeBefore;
}

// Component's query shortcuts.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine

#include "platform/core/Scene.h"

namespace engine {
template <class T>
T* SceneManager::FindFirst(bool includeInactive) {
    for (Scene* scene : SearchOrder()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (auto* t = scene->Root(i)->template GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    return SceneManager::FindFirst<T>(includeInactive);
}
} // namespace engine
