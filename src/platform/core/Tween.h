#pragma once
// The tween library's entry points: each call starts one tween and returns its handle, whose
// setters chain (see TweenHandle). Values move from what they are when the tween starts
// (after its delay) to the given end, with the default ease OutQuad, in scaled time.
//
//   Tween::LocalMoveY(head, 0.0f, 0.5f);
//   Tween::Scale(slot, 1.0f, 0.5f).SetDelay(0.3f).SetEase(Ease::OutBack);
//   Tween::DelayedCall(duration * 0.5f, [this] { SwitchCamera(); }, true);
//
// A null object gives an inactive handle and no tween.

#include <functional>

#include "platform/core/Quat.h"
#include "platform/core/TweenHandle.h"
#include "platform/core/TweenSequence.h"
#include "platform/core/Vec3.h"

namespace engine {

class GameObject;

class Tween {
public:
    // Position: the world position, the local position, one axis of the local position.
    static TweenHandle Move(GameObject* go, Vec3 to, float duration);
    static TweenHandle LocalMove(GameObject* go, Vec3 to, float duration);
    static TweenHandle LocalMoveX(GameObject* go, float to, float duration);
    static TweenHandle LocalMoveY(GameObject* go, float to, float duration);
    static TweenHandle LocalMoveZ(GameObject* go, float to, float duration);

    // Rotation to Euler angles in degrees, world or local; FastBeyond360 turns through the
    // angles themselves (0 to -180 on x passes -90 half-way) instead of the shortest way.
    static TweenHandle Rotate(GameObject* go, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(GameObject* go, Vec3 euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Local rotation to a quaternion, the shortest way.
    static TweenHandle LocalRotateQuat(GameObject* go, Quat to, float duration);

    // Local scale, per axis or the same on all three.
    static TweenHandle Scale(GameObject* go, Vec3 to, float duration);
    static TweenHandle Scale(GameObject* go, float to, float duration);

    // Moves to `to` along `jumps` arcs of height `power` metres, world or local position.
    static TweenHandle Jump(GameObject* go, Vec3 to, float power, int jumps, float duration);
    static TweenHandle LocalJump(GameObject* go, Vec3 to, float power, int jumps, float duration);

    // A value from `from` to `to` handed to `update` at every step (the eased value; the last
    // step hands exactly `to`).
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> update);
    // A value read once through `get` when the tween starts and written through `set` (a group's
    // alpha, say). Give it a SetTarget so that it dies with the group's object.
    static TweenHandle Alpha(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration);
    // Calls `call` after `delay` seconds, scaled or real.
    static TweenHandle DelayedCall(float delay, std::function<void()> call, bool realTime = false);

    // An empty sequence to fill with Append, AppendInterval and Insert.
    static TweenSequence Sequence();
};

} // namespace engine
