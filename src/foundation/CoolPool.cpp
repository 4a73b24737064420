#include "foundation/CoolPool.h"

#include <algorithm>

const CoolPool::Pool* CoolPool::Find(std::string_view tag) const {
    const auto it = pooledDict.find(tag);
    return it == pooledDict.end() ? nullptr : &it->second;
}

void CoolPool::InitObject(std::string_view tag, const engine::GameObject* prefab, int size) {
    if (!prefab) return;
    auto it = pooledDict.find(tag);
    if (it == pooledDict.end()) it = pooledDict.emplace(std::string(tag), Pool{}).first;
    Pool& pool = it->second;
    // Every run starts with all copies free; copies destroyed with an earlier scene go.
    std::erase_if(pool, [](const engine::Ref<engine::GameObject>& copy) { return !copy; });
    for (const auto& copy : pool) copy->SetActive(false);
    while (static_cast<int>(pool.size()) < size) {
        engine::GameObject* copy = MakeCopy(*prefab, false);
        if (!copy) return;
        pool.emplace_back(copy);
    }
}

engine::GameObject* CoolPool::SpawnObject(std::string_view tag) {
    const auto it = pooledDict.find(tag);
    if (it == pooledDict.end()) return nullptr;
    Pool& pool = it->second;
    // A copy destroyed from outside is passed over rather than touched.
    engine::GameObject* first = nullptr;
    for (const auto& ref : pool) {
        engine::GameObject* copy = ref.Get();
        if (!copy) continue;
        if (!first) first = copy;
        if (copy->ActiveInHierarchy()) continue;
        copy->SetActive(true);
        return copy;
    }
    // All in use: grow from the first copy, not from the template, which the pool does not keep.
    if (!first) return nullptr;
    engine::GameObject* copy = MakeCopy(*first, true);
    if (copy) pool.emplace_back(copy);
    return copy;
}

void CoolPool::DespawnObject(std::string_view tag, engine::GameObject* object, float delay) {
    if (!object || pooledDict.find(tag) == pooledDict.end()) return;
    if (delay > 0) {
        StartRoutine(HideAfter(object, delay));
        return;
    }
    object->SetActive(false);
}

engine::GameObject* CoolPool::MakeCopy(const engine::GameObject& original, bool shown) {
    engine::GameObject* copy = engine::Instantiate(original, GetGameObject());
    if (copy) copy->SetActive(shown);
    return copy;
}

engine::Routine CoolPool::HideAfter(engine::Ref<engine::GameObject> object, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
}
