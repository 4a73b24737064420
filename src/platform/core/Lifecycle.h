#pragma once
// Delivery of the lifecycle calls when objects become active or inactive in a loaded scene,
// and their tear-down. Used by GameObject, Scene and Engine only.

namespace engine {

class GameObject;

class Lifecycle {
public:
    // The object (and its active children) just became active in a loaded scene: Awake where
    // not yet done, then OnEnable, object by object in hierarchy order.
    static void Activate(GameObject& object);
    // The object (and its active children) stopped being active: OnDisable; routines stop.
    static void Deactivate(GameObject& object);
    // Last calls before deletion: OnDisable where enabled, then OnDestroy where awoken.
    static void TearDown(GameObject& object);
};

} // namespace engine
