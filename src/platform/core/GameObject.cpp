/*
 * Implements the object tree: who owns an object, whether it is active, and when its components
 * get their callbacks. Parents and scenes own objects through unique_ptr, so each move detaches
 * the owner pointer first and hands it on. Changes to the tree or to the active flag compare the
 * state before and after, and call Lifecycle only when an object in a live scene becomes visible
 * or hidden. Instantiate clones a tree silently, attaches the copy, places it and only then
 * activates it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Routines.h"
#include "platform/core/Scene.h"

namespace engine {

// --- Lifecycle ---------------------------------------------------------------------------

void Lifecycle::Activate(GameObject& object) {
    // Index loops: callbacks may add components or children, which then get their own calls.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Checked on each pass, because a callback of an earlier component may have hidden the
        // object; the remaining components then wait for the next activation.
        if (!object.ActiveInHierarchy()) return;
        c->NoteActivityChange(false);
        if (!c->awoken_) {
            // Set before the call, so that an activation started from inside Awake does not run
            // Awake again.
            c->awoken_ = true;
            c->Awake();
        }
        // One the engine's list holds keeps its place there; any other, or one still to
        // start, is listed anew.
        if (c->enabled_ && (!c->started_ || !GameObject::InCurrentList(*c))) GameObject::TreeChanged();
        // Awake may have disabled the component or hidden the object, so both are tested again.
        // enableCalled_ pairs the callbacks: OnDisable follows only an OnEnable that really ran.
        if (c->enabled_ && !c->enableCalled_ && object.ActiveInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    // Children come after all of the object's own components, so a parent's Awake and OnEnable run
    // before its children's.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        if (child->activeSelf_ && !child->destroyPending_) Activate(*child);
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    // The engine's list keeps the branch's components, and passes them over while hidden.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        c->NoteActivityChange(c->enabled_);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        // Routines stop for disabled components too, not just for those that received OnDisable.
        if (Routines* routines = Routines::Current()) routines->StopAllOf(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        if (child->activeSelf_) Deactivate(*child);
    }
}

// Runs the final callbacks while the whole branch still exists; nothing is freed here. For a
// parent P with one child C, both enabled, the order is P OnDisable, C OnDisable, C OnDestroy, P
// OnDestroy.
void Lifecycle::TearDown(GameObject& object) {
    GameObject::TreeChanged();
    // Marked first, so that a SetActive call made from one of the callbacks below changes flags
    // without starting another activation or deactivation.
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (Routines* routines = Routines::Current()) routines->StopAllOf(c);
        // A component that was never awoken, such as one on an object that was never active, gets
        // no OnDestroy. Clearing the flag keeps a second pass from repeating the call.
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
}

// --- GameObject --------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components; the registry forgets each as it goes.
    TreeChanged();
    children_.clear();
    components_.clear();
}

// The raw pointer is taken before ownership moves to the parent or scene, and the caller must not
// delete it. No activation is needed, since a new object has no components yet.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        TreeChanged();
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
        raw->RefreshActiveInHierarchy();
        raw->transform_.ParentChanged();
    } else {
        Scene* scene = SceneManager::ActiveScene();
        // On this failure the unique_ptr frees the new object on return.
        if (!scene) {
            Log::Error("GameObject::Create without a parent needs a scene; none is loaded");
            return nullptr;
        }
        scene->AddRoot(std::move(object));
    }
    return raw;
}

// The result has neither parent nor scene, and the caller owns it.
std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::RefreshActiveInHierarchy(bool all) {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A child's state depends on this one, so an unchanged value ends the walk early. With `all`
    // set the walk goes on regardless, for trees whose flags have not been worked out yet.
    if (now == activeInHierarchy_ && !all) return;
    activeInHierarchy_ = now;
    for (const auto& child : children_) child->RefreshActiveInHierarchy(all);
}

void GameObject::SetTreeScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetTreeScene(scene);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Direct children are tested before any deeper level, and then each branch is searched in turn. If
// A holds a T and T is also a later sibling of A, the sibling is returned.
GameObject* GameObject::FindChild(std::string_view name, bool recursive) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    if (!recursive) return nullptr;
    for (const auto& c : children_)
        if (GameObject* found = c->FindChild(name, true)) return found;
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // An object outside a live scene, or one waiting to be destroyed, still changes its flags but
    // gets no callbacks.
    const bool live = IsLive() && !destroyPending_;
    const bool was = live && ActiveInHierarchy();
    activeSelf_ = active;
    // Must sit between the two readings of ActiveInHierarchy. Under a hidden parent both readings
    // are false, so nothing is called.
    RefreshActiveInHierarchy();
    const bool now = live && ActiveInHierarchy();
    if (!was && now) Lifecycle::Activate(*this);
    if (was && !now) Lifecycle::Deactivate(*this);
}

size_t GameObject::SiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        return scene_->IndexOf(this);
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) {
        if (!scene_) return;
        Scene* s = scene_;
        // For a root, the scene's list is the owner, so the object is taken out and added again at
        // the index.
        auto self = s->RemoveRoot(this);
        s->AddRoot(std::move(self), index);
        return;
    }
    TreeChanged();
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is moved out before the erase, which would otherwise destroy this object. The
    // index counts places after removal: in [A, B, C], moving A to 1 gives [B, A, C], and 9 is cut
    // to 2, the end.
    auto self = std::move(*it);
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Hands ownership to the caller, who must attach the object again or let it be destroyed. Neither
// callbacks nor world placement are handled here; that is left to the callers.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (parent_) {
        TreeChanged();
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        auto self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        if (scene_) SetTreeScene(nullptr);
        RefreshActiveInHierarchy();
        return self;
    }
    if (scene_) return scene_->RemoveRoot(this);
    return nullptr; // a template root is owned by whoever holds it
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Already in place: under the same parent, or already a root of a scene.
    if (parent == parent_ && (parent || scene_)) return;
    // IsChildOf counts the object itself, so this also refuses making an object its own parent. A
    // cycle would leave the branch owning itself.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'");
        return;
    }
    // Read before the detach below, which clears scene_.
    Scene* targetScene = parent ? nullptr : GetScene();
    if (!parent && !targetScene) return; // a template root stays where it is

    // World values depend on the current parents, so they have to be saved while the old chain is
    // still attached.
    const Vec3 worldPos = transform_.Position();
    const Quat worldRot = transform_.Rotation();
    const Vec3 worldScale = transform_.LossyScale();
    const bool was = IsLive() && ActiveInHierarchy() && !destroyPending_;

    std::unique_ptr<GameObject> self = DetachFromParent();
    // A template root cannot hand over its own ownership, so the call ends with nothing changed.
    if (!self) return;
    if (parent) {
        TreeChanged();
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        if (parent->scene_) SetTreeScene(parent->scene_);
        RefreshActiveInHierarchy();
    } else {
        targetScene->AddRoot(std::move(self));
    }
    transform_.ParentChanged();

    if (worldPositionStays) {
        transform_.SetPositionAndRotation(worldPos, worldRot);
        // The local scale is the old world scale divided by the new parent's, per axis: 6 under a
        // parent of 2 becomes 3. On an axis where the parent's scale is 0, the world value is used
        // as it is.
        const Vec3 ps = parent ? parent->transform_.LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }

    // A move between two visible parents gives true both times, so components see no OnDisable or
    // OnEnable.
    const bool now = IsLive() && ActiveInHierarchy() && !destroyPending_;
    if (!was && now) Lifecycle::Activate(*this);
    if (was && !now) Lifecycle::Deactivate(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    TreeChanged();
    components_.push_back(std::move(component));
    // On a hidden object the component only joins the list; its Awake comes later from
    // Lifecycle::Activate. On a visible one, Awake and OnEnable have finished before the pointer
    // is returned.
    if (IsLive() && ActiveInHierarchy() && !destroyPending_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->enableCalled_ && ActiveInHierarchy()) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

// --- Destroy -----------------------------------------------------------------------------

void Destroy(GameObject* object) {
    if (!object || object->DestroyPending()) return;
    Engine* engine = Engine::Current();
    // Only an object in a live scene with an engine running is queued. Others go at once, so the
    // pointer may be dangling after this call.
    if (!engine || !object->IsLive()) {
        DestroyImmediate(object);
        return;
    }
    engine->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    Engine* engine = Engine::Current();
    if (engine) engine->QueueDestroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    // Callbacks run before the detach, so they still see the object's parent and scene. The object
    // is then freed when `owned` goes out of scope.
    if (object->IsLive()) Lifecycle::TearDown(*object);
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    // A template root without an owner here stays owned by its holder.
}

// --- Instantiate ---------------------------------------------------------------------------

namespace {

// Records a component's field addresses in order.
class CollectVisitor : public FieldVisitor {
public:
    std::vector<const void*> fields;

protected:
    void Visit(const char*, void* field, const FieldType&) override { fields.push_back(field); }
};

// Copies the recorded fields of the original into the copy, in the same order.
class AssignVisitor : public FieldVisitor {
public:
    explicit AssignVisitor(const std::vector<const void*>& from) : from_(from) {}

protected:
    void Visit(const char*, void* field, const FieldType& type) override {
        // Fields are paired by position, not by name, so a component has to list the same fields
        // in the same order on each call.
        if (next_ < from_.size()) type.copy(field, from_[next_++]);
    }

private:
    const std::vector<const void*>& from_;
    size_t next_ = 0;
};

// Redirects references that point into the copied tree to the copies.
class RemapVisitor : public FieldVisitor {
public:
    explicit RemapVisitor(const RefMap& map) : map_(map) {}

protected:
    void Visit(const char*, void* field, const FieldType& type) override {
        if (type.isReference) type.remap(field, map_);
    }

private:
    const RefMap& map_;
};

} // namespace

// Copies a tree in two passes. The first builds all objects and components and records which copy
// stands for which original; the second fills in the fields. Splitting them lets a reference in
// the first child point to the last one, whose copy would not exist yet in a single pass.
class Cloner {
public:
    static void AttachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        GameObject::TreeChanged();
        child->parent_ = &parent;
        if (parent.scene_) child->SetTreeScene(parent.scene_);
        GameObject& attached = *child;
        parent.children_.push_back(std::move(child));
        attached.RefreshActiveInHierarchy();
    }

    static std::unique_ptr<GameObject> Clone(const GameObject& original) {
        Cloner c;
        auto root = c.CloneTree(original);
        // The walk is forced, because a root whose flag happens to be right already would stop it
        // before the children.
        root->RefreshActiveInHierarchy(true);
        c.CopyFields();
        return root;
    }

private:
    std::unique_ptr<GameObject> CloneTree(const GameObject& src) {
        std::unique_ptr<GameObject> dst(new GameObject(src.name_));
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        const Transform& st = src.transform_;
        dst->transform_.SetLocalPositionAndRotation(st.LocalPosition(), st.LocalRotation());
        dst->transform_.SetLocalScale(st.LocalScale());
        // The key joins both halves of the id, so generation 2 with index 5 gives 2 * 4294967296 +
        // 5 = 8589934597.
        map_[RefKey(src.Id())] = dst.get();
        for (const auto& c : src.components_) {
            std::unique_ptr<Component> copy = c->CloneEmpty();
            copy->owner_ = dst.get();
            copy->enabled_ = c->enabled_;
            map_[RefKey(c->Id())] = copy.get();
            pairs_.push_back({c.get(), copy.get()});
            dst->components_.push_back(std::move(copy));
        }
        for (const auto& child : src.children_) {
            // Objects awaiting destruction are not copied. They get no map entry either, so a
            // copied reference to one keeps pointing to the original.
            if (child->destroyPending_) continue;
            auto copy = CloneTree(*child);
            copy->parent_ = dst.get();
            dst->children_.push_back(std::move(copy));
        }
        return dst;
    }

    void CopyFields() {
        for (auto& [src, dst] : pairs_) {
            CollectVisitor collect;
            // Fields is not const, but this visitor only records addresses and leaves the original
            // unchanged.
            const_cast<Component*>(src)->Fields(collect);
            AssignVisitor assign(collect.fields);
            dst->Fields(assign);
        }
        // Runs over the copies alone, after their values are in. References to objects outside the
        // tree find no entry and stay shared with the original.
        RemapVisitor remap(map_);
        for (auto& pair : pairs_) pair.second->Fields(remap);
    }

    RefMap map_;
    std::vector<std::pair<const Component*, Component*>> pairs_;
};

std::unique_ptr<GameObject> CloneTemplate(const GameObject& original) { return Cloner::Clone(original); }

namespace {

// Puts a fresh copy under its parent (or into the active scene) and gives it its creation calls.
GameObject* AttachCopy(std::unique_ptr<GameObject> copy, GameObject* parent, const Vec3* position,
                       const Quat* rotation) {
    GameObject* raw = copy.get();
    if (parent) {
        Cloner::AttachChild(*parent, std::move(copy));
    } else {
        Scene* scene = SceneManager::ActiveScene();
        if (!scene) {
            Log::Error("Instantiate without a parent needs a scene; none is loaded");
            // The copy is still owned by the local pointer here and is freed on return.
            return nullptr;
        }
        scene->AddRoot(std::move(copy));
    }
    raw->GetTransform().ParentChanged();
    // The pose is in world space, so it is set after parenting, and before activation so that
    // Awake already sees the final place.
    if (position && rotation) raw->GetTransform().SetPositionAndRotation(*position, *rotation);
    if (raw->IsLive() && raw->ActiveInHierarchy()) Lifecycle::Activate(*raw);
    return raw;
}

} // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    // Without a pose the copy keeps the original's local position and rotation, now relative to
    // the new parent.
    return AttachCopy(Cloner::Clone(original), parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    return AttachCopy(Cloner::Clone(original), parent, &position, &rotation);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, even when a child is passed, because scenes hold roots.
    GameObject* root = object->Root();
    Scene* persistent = SceneManager::PersistentScene();
    // A root without a scene is a template, whose ownership cannot be taken over here.
    if (!persistent || root->GetScene() == persistent || !root->GetScene()) return;
    Scene* from = root->GetScene();
    // An object of a scene still being built becomes live here: it gets its creation calls.
    const bool wasLive = root->IsLive();
    persistent->AddRoot(from->RemoveRoot(root));
    // An object that was already live has had its callbacks and keeps its state without a second
    // round.
    if (!wasLive && root->ActiveSelf()) Lifecycle::Activate(*root);
}

} // namespace engine
