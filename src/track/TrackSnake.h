#pragma once
// The snake as the level and its parts see it: the level places its root on the road every
// frame and throws it back, a flight opens and closes its wings, a finish jump lifts it, the
// finish stretch fades its balloons by the head's distance. snake/Character implements it.

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace engine {
class GameObject;
}

class TrackSnake : public engine::Component {
public:
    // Sets the root's world position (and with it the trail's next point).
    virtual void MoveTo(engine::Vec3 target) = 0;
    // Sends "open" / "close" to every baby's wings.
    virtual void OpenWings() = 0;
    virtual void CloseWings() = 0;
    // Starts a jump with these values, kept for later jumps (nothing while jumping).
    virtual void Jump(float velocity, float gravity) = 0;
    // The head anchor, or null.
    virtual engine::GameObject* Head() const = 0;
    // The followers behind the leader.
    virtual size_t FollowerCount() const = 0;
};
