#pragma once
// CoolPool: the game's object pool (Object Pool), one instance reached through Singleton. Per
// text tag it keeps copies of one template object as hidden children of the pool's own object,
// hands out a hidden copy on request (growing when every copy is in use) and takes copies back
// by hiding them, at once or after a delay in scaled game time. A copy is free while it is not
// active in the hierarchy.
//
// The object type T of Init, Spawn and Despawn is engine::GameObject or a component class; a
// component stands for its object.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CoolPool : public Singleton<CoolPool> {
public:
    // A tag's pooled copies, in creation order.
    using Pool = std::vector<engine::Ref<engine::GameObject>>;

    // (Re)builds the pool of `tag` with at least `size` hidden copies of `prefab`. An existing
    // pool first drops copies that no longer exist and hides the others.
    template <class T>
    void Init(std::string_view tag, const T* prefab, int size);
    // Shows and returns a free copy, making a new one from the pool's first copy when all are
    // in use. Null for a tag without a pool, and when the copy is not of type T (it is shown
    // all the same).
    template <class T = engine::GameObject>
    T* Spawn(std::string_view tag);
    // Hides `object` now, or `delay` seconds of scaled time from now. Nothing for an absent
    // object or a tag without a pool; the object is not checked against the tag's pool.
    template <class T>
    void Despawn(std::string_view tag, T* object, float delay = 0);

    // The pool of a tag, or null when the tag has none.
    const Pool* Find(std::string_view tag) const;

private:
    template <class T>
    static const engine::GameObject* ObjectOf(const T* object);
    template <class T>
    static engine::GameObject* ObjectOf(T* object);

    void InitObject(std::string_view tag, const engine::GameObject* prefab, int size);
    engine::GameObject* SpawnObject(std::string_view tag);
    void DespawnObject(std::string_view tag, engine::GameObject* object, float delay);
    // A copy of `original` under the pool's object, shown or hidden.
    engine::GameObject* MakeCopy(const engine::GameObject& original, bool shown);
    // Waits in scaled time, then hides the object if it still exists.
    engine::Routine HideAfter(engine::Ref<engine::GameObject> object, float delay);

    // The pools, by tag
    std::map<std::string, Pool, std::less<>> pooledDict;
};

template <class T>
const engine::GameObject* CoolPool::ObjectOf(const T* object) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return object;
    } else {
        static_assert(std::is_base_of_v<engine::Component, T>,
                      "pooled objects are scene objects or components");
        return object ? object->GetGameObject() : nullptr;
    }
}

template <class T>
engine::GameObject* CoolPool::ObjectOf(T* object) {
    return const_cast<engine::GameObject*>(ObjectOf(static_cast<const T*>(object)));
}

template <class T>
void CoolPool::Init(std::string_view tag, const T* prefab, int size) {
    InitObject(tag, ObjectOf(prefab), size);
}

template <class T>
T* CoolPool::Spawn(std::string_view tag) {
    engine::GameObject* object = SpawnObject(tag);
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return object;
    } else {
        return object ? object->GetComponent<T>() : nullptr;
    }
}

template <class T>
void CoolPool::Despawn(std::string_view tag, T* object, float delay) {
    DespawnObject(tag, ObjectOf(object), delay);
}
