#pragma once
// Physics: overlap queries against the colliders of the running engine. It is the engine
// module that colliders register with while they are enabled on active objects, and it keeps
// them in a stable order: the order in which each first registered.
//
// A query prunes by each collider's cached world box before the exact shape test, and fills
// a caller-owned list, so a query allocates nothing once the list's capacity is enough.

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vec3.h"

namespace engine {

class Collider;

class Physics final : public EngineModule {
public:
    // Every collider on a layer of `layerMask` (bit n = layer n) that overlaps or touches the
    // capsule of `radius` around p0-p1, in the stable order. `results` is cleared first.
    // Returns the number found.
    static int OverlapCapsule(Vec3 p0, Vec3 p1, float radius, int layerMask, std::vector<Collider*>& results);
    // The same for a sphere.
    static int OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& results);

    // --- used by Collider ---
    // A place in the query order for a collider registering for the first time.
    uint64_t NextOrder() { return nextOrder_++; }
    // Adds a collider at its place in the order; removes it.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // The registered colliders, in query order.
    const std::vector<Collider*>& Colliders() const { return colliders_; }

private:
    void Query(Vec3 p0, Vec3 p1, float radius, int layerMask, std::vector<Collider*>& results) const;

    // Enabled colliders on active objects, sorted by their order.
    std::vector<Collider*> colliders_;
    uint64_t nextOrder_ = 1;
};

} // namespace engine
