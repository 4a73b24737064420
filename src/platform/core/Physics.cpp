/*
 * Answers overlap queries through the current engine's Physics module. The static calls clear the
 * caller's list, find the module and let Query filter the sorted colliders by layer, then box,
 * then exact shape; with no engine or module the result is empty. A sphere is a capsule whose two
 * ends coincide.
 */
#include "platform/core/Physics.h"

#include <algorithm>

#include "platform/core/Bounds.h"
#include "platform/core/Collider.h"

namespace engine {

namespace {

// Whether `layer` is one of the mask's bits; layers outside 0..31 are in no mask.
bool InMask(int layer, int layerMask) {
    if (layer < 0 || layer > 31) return false;
    return ((uint32_t(layerMask) >> uint32_t(layer)) & 1u) != 0;
}

} // namespace

int Physics::OverlapCapsule(Vec3 p0, Vec3 p1, float radius, int layerMask, std::vector<Collider*>& results) {
    results.clear();
    Engine* engine = Engine::Current();
    const Physics* physics = engine ? engine->FindModule<Physics>() : nullptr;
    if (physics) physics->Query(p0, p1, radius, layerMask, results);
    return int(results.size());
}

int Physics::OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& results) {
    return OverlapCapsule(center, center, radius, layerMask, results);
}

void Physics::Register(Collider* collider) {
    // A collider registering again with the same order_ lands back in its old place. The duplicate
    // check below looks only at that place, so it relies on order_ being unique to each collider.
    const auto place =
        std::lower_bound(colliders_.begin(), colliders_.end(), collider,
                         [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    if (place != colliders_.end() && *place == collider) return;
    colliders_.insert(place, collider);
}

void Physics::Unregister(Collider* collider) {
    const auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it != colliders_.end()) colliders_.erase(it);
}

void Physics::Query(Vec3 p0, Vec3 p1, float radius, int layerMask, std::vector<Collider*>& results) const {
    Bounds query = Bounds::FromMinMax(Min(p0, p1), Max(p0, p1));
    // Radius 0.5 adds 1.0001 to each full size, about 0.5 on either side.
    query.Expand(2.0f * radius + 1e-4f); // Expand grows the full size; the margin covers contact slack
    for (Collider* c : colliders_) {
        if (!InMask(c->Layer(), layerMask)) continue;
        if (!c->WorldBounds().Intersects(query)) continue;
        if (c->OverlapsCapsule(p0, p1, radius)) results.push_back(c);
    }
}

} // namespace engine
