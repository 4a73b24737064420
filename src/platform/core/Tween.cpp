/*
 * Builds tween records and hands back their handles; no value is applied and no callback runs
 * here. Each entry point picks a kind, acquires a record from the Tweens module and stores the end
 * value and the duration in it. The start value is read later, when stepping begins and the delay
 * is over, except for Float, which is given its own. Stepping begins in the frame after creation,
 * so setters chained onto the returned handle still take effect.
 */
#include "platform/core/Tween.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"

namespace engine {

namespace {

// A new record of `kind` lasting `duration` seconds.
TweenRecord* Start(TweenKind kind, float duration, TweenHandle& handle) {
    Tweens& tweens = Tweens::Get();
    handle = tweens.Create(kind);
    TweenRecord* r = tweens.Find(handle);
    // A negative duration becomes 0, which the stepping treats as finished: the end value is
    // applied on the first step after the delay.
    r->duration = std::max(duration, 0.0f);
    return r;
}

// A new record driving `go`'s transform; nullptr (and no tween) without an object.
TweenRecord* StartOn(GameObject* go, TweenKind kind, float duration, TweenHandle& handle) {
    // Leaving before Start means no record is acquired and the handle keeps generation 0, so it
    // reads as inactive.
    if (!go) return nullptr;
    TweenRecord* r = Start(kind, duration, handle);
    r->object = go;
    // SetTarget may replace this later without changing which object is driven. The loss of either
    // one ends the tween.
    r->target = go;
    return r;
}

TweenHandle VectorTween(GameObject* go, TweenKind kind, Vec3 to, float duration) {
    TweenHandle handle;
    if (TweenRecord* r = StartOn(go, kind, duration, handle)) r->toV = to;
    return handle;
}

TweenHandle AxisTween(GameObject* go, int axis, float to, float duration) {
    TweenHandle handle;
    if (TweenRecord* r = StartOn(go, TweenKind::LocalMoveAxis, duration, handle)) {
        // Only this component is written, so tweens on x and y can run on one object together.
        r->axis = axis;
        r->toF = to;
    }
    return handle;
}

TweenHandle EulerTween(GameObject* go, TweenKind kind, Vec3 euler, float duration, RotateMode mode) {
    TweenHandle handle;
    if (TweenRecord* r = StartOn(go, kind, duration, handle)) {
        r->rotateMode = mode;
        // Both forms are kept because the mode picks one when values are applied. Only the angles
        // can tell 720 degrees from 0.
        r->toV = euler;
        r->toQ = Quat::Euler(euler);
    }
    return handle;
}

TweenHandle JumpTween(GameObject* go, TweenKind kind, Vec3 to, float power, int jumps, float duration) {
    TweenHandle handle;
    if (TweenRecord* r = StartOn(go, kind, duration, handle)) {
        r->toV = to;
        r->jumpPower = power;
        // With 0 jumps the arc height would be 0 throughout, leaving a straight move.
        r->jumps = std::max(jumps, 1);
    }
    return handle;
}

} // namespace

TweenHandle Tween::Move(GameObject* go, Vec3 to, float duration) {
    return VectorTween(go, TweenKind::Move, to, duration);
}
TweenHandle Tween::LocalMove(GameObject* go, Vec3 to, float duration) {
    return VectorTween(go, TweenKind::LocalMove, to, duration);
}
TweenHandle Tween::LocalMoveX(GameObject* go, float to, float duration) {
    return AxisTween(go, 0, to, duration);
}
TweenHandle Tween::LocalMoveY(GameObject* go, float to, float duration) {
    return AxisTween(go, 1, to, duration);
}
TweenHandle Tween::LocalMoveZ(GameObject* go, float to, float duration) {
    return AxisTween(go, 2, to, duration);
}

TweenHandle Tween::Rotate(GameObject* go, Vec3 euler, float duration, RotateMode mode) {
    return EulerTween(go, TweenKind::Rotate, euler, duration, mode);
}
TweenHandle Tween::LocalRotate(GameObject* go, Vec3 euler, float duration, RotateMode mode) {
    return EulerTween(go, TweenKind::LocalRotate, euler, duration, mode);
}
TweenHandle Tween::LocalRotateQuat(GameObject* go, Quat to, float duration) {
    TweenHandle handle;
    // The last step writes toQ as it is, so it has to be a unit quaternion already.
    if (TweenRecord* r = StartOn(go, TweenKind::LocalRotateQuat, duration, handle)) r->toQ = Normalize(to);
    return handle;
}

TweenHandle Tween::Scale(GameObject* go, Vec3 to, float duration) {
    return VectorTween(go, TweenKind::Scale, to, duration);
}
TweenHandle Tween::Scale(GameObject* go, float to, float duration) {
    return Scale(go, Vec3{to, to, to}, duration);
}

TweenHandle Tween::Jump(GameObject* go, Vec3 to, float power, int jumps, float duration) {
    return JumpTween(go, TweenKind::Jump, to, power, jumps, duration);
}
TweenHandle Tween::LocalJump(GameObject* go, Vec3 to, float power, int jumps, float duration) {
    return JumpTween(go, TweenKind::LocalJump, to, power, jumps, duration);
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> update) {
    TweenHandle handle;
    TweenRecord* r = Start(TweenKind::Float, duration, handle);
    r->fromF = from;
    r->toF = to;
    r->setValue = std::move(update);
    return handle;
}

TweenHandle Tween::Alpha(std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    TweenHandle handle;
    TweenRecord* r = Start(TweenKind::Alpha, duration, handle);
    r->toF = to;
    // No object is set here, so this tween can only be lost through a target given with SetTarget.
    r->getValue = std::move(get);
    r->setValue = std::move(set);
    return handle;
}

TweenHandle Tween::DelayedCall(float delay, std::function<void()> call, bool realTime) {
    TweenHandle handle;
    // The wait is stored as the duration, so a SetDelay comes on top: a delay of 1 with
    // SetDelay(0.5f) calls after 1.5 seconds. Kill(true) makes the call at once, a plain Kill
    // drops it.
    TweenRecord* r = Start(TweenKind::Call, delay, handle);
    r->call = std::move(call);
    r->realTime = realTime;
    return handle;
}

TweenSequence Tween::Sequence() {
    TweenHandle handle;
    // The 0 is not used for timing: a sequence's length comes from its layout, once it has items.
    TweenRecord* r = Start(TweenKind::Sequence, 0.0f, handle);
    // A sequence adds no easing of its own unless asked: its tweens bring theirs.
    r->ease = Ease::Linear;
    return TweenSequence(handle);
}

} // namespace engine
