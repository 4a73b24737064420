/*
 * Moves values between a tween's record and what it drives, either an object's transform or a pair
 * of callbacks. The Tweens module works out the time and the ease; the code here turns the
 * resulting progress into a value. CaptureStart has to succeed before ApplyProgress or ApplyEnd is
 * used, since both rely on the stored start values. Those stay in the record, so later loops
 * replay from the same place. The object is looked up again on each call, and nothing is written
 * once it is gone.
 */
#include "platform/core/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Height of the jump arcs at progress u: `jumps` parabolas of peak 1, each 0 at its ends,
// so the last one lands exactly on the target.
float JumpArc(float u, int jumps) {
    // With 2 jumps, u = 0.25 gives s = 0.5 and the peak, 4 * 0.5 * 0.5 = 1; u = 0.5 gives s = 1, f
    // = 0 and a landing half-way.
    const float s = u * float(jumps);
    const float f = s - std::floor(s);
    return 4.0f * f * (1.0f - f);
}

} // namespace

bool TweenRecord::CaptureStart() {
    if (kind == TweenKind::Alpha) {
        // Without a getter fromF keeps its default, 0.
        if (getValue) fromF = getValue();
        return true;
    }
    // These kinds have no object, so they must leave before the lookup below, which would report
    // them as lost.
    if (kind == TweenKind::Float || kind == TweenKind::Call || kind == TweenKind::Sequence) return true;
    GameObject* go = object.Get();
    if (!go) return false;
    const Transform& t = go->GetTransform();
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            fromV = t.Position();
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
            fromV = t.LocalPosition();
            break;
        case TweenKind::LocalMoveAxis:
            fromF = t.LocalPosition()[axis];
            break;
        case TweenKind::Rotate:
            // The quaternion serves the shortest way, the angles serve FastBeyond360.
            fromQ = t.Rotation();
            fromV = t.EulerAngles();
            break;
        case TweenKind::LocalRotate:
        case TweenKind::LocalRotateQuat:
            fromQ = t.LocalRotation();
            fromV = t.LocalEulerAngles();
            break;
        case TweenKind::Scale:
            fromV = t.LocalScale();
            break;
        case TweenKind::Float:
        case TweenKind::Alpha:
        case TweenKind::Call:
        case TweenKind::Sequence:
            break; // no transform: handled above
    }
    return true;
}

void TweenRecord::ApplyProgress(float u) {
    if (kind == TweenKind::Float || kind == TweenKind::Alpha) {
        // Unclamped, so an overshooting ease goes past the end: from 0 to 10 at u = 1.1 gives 11.
        if (setValue) setValue(LerpUnclamped(fromF, toF, u));
        return;
    }
    GameObject* go = object.Get();
    if (!go) return;
    Transform& t = go->GetTransform();
    switch (kind) {
        case TweenKind::Move:
            t.SetPosition(LerpUnclamped(fromV, toV, u));
            break;
        case TweenKind::LocalMove:
            t.SetLocalPosition(LerpUnclamped(fromV, toV, u));
            break;
        case TweenKind::LocalMoveAxis: {
            // The position is read afresh at each step so that changes made to the other two axes
            // meanwhile are kept.
            Vec3 p = t.LocalPosition();
            p[axis] = LerpUnclamped(fromF, toF, u);
            t.SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
            // For 0 to 720 on y, u = 0.25 gives 180 degrees through the angles. The slerp would
            // not turn at all, as both ends are the same orientation.
            t.SetRotation(rotateMode == RotateMode::Fast ? SlerpUnclamped(fromQ, toQ, u)
                                                         : Quat::Euler(LerpUnclamped(fromV, toV, u)));
            break;
        case TweenKind::LocalRotate:
            t.SetLocalRotation(rotateMode == RotateMode::Fast ? SlerpUnclamped(fromQ, toQ, u)
                                                              : Quat::Euler(LerpUnclamped(fromV, toV, u)));
            break;
        case TweenKind::LocalRotateQuat:
            t.SetLocalRotation(SlerpUnclamped(fromQ, toQ, u));
            break;
        case TweenKind::Scale:
            t.SetLocalScale(LerpUnclamped(fromV, toV, u));
            break;
        case TweenKind::Jump:
            t.SetPosition(LerpUnclamped(fromV, toV, u) + Vec3::Up() * (jumpPower * JumpArc(u, jumps)));
            break;
        case TweenKind::LocalJump:
            // The arc is added in local space, so it rises along the parent's up axis, not the
            // world's.
            t.SetLocalPosition(LerpUnclamped(fromV, toV, u) + Vec3::Up() * (jumpPower * JumpArc(u, jumps)));
            break;
        case TweenKind::Float:
        case TweenKind::Alpha:
        case TweenKind::Call:
        case TweenKind::Sequence:
            break; // no transform: values handled above, calls and sequences apply nothing
    }
}

// The start values are wanted when a yoyo tween ends on a backward loop, when a sequence rewinds
// for its next loop, and when it plays back to before this tween's delay.
void TweenRecord::ApplyEnd(bool atStart) {
    // Exact values, not a lerp at 1: the last step must deliver the target itself.
    if (kind == TweenKind::Float || kind == TweenKind::Alpha) {
        if (setValue) setValue(atStart ? fromF : toF);
        return;
    }
    GameObject* go = object.Get();
    if (!go) return;
    Transform& t = go->GetTransform();
    const Vec3 v = atStart ? fromV : toV;
    switch (kind) {
        case TweenKind::Move:
        // The arc is 0 at both ends, so the plain position is exact for jumps too.
        case TweenKind::Jump:
            t.SetPosition(v);
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
            t.SetLocalPosition(v);
            break;
        case TweenKind::LocalMoveAxis: {
            Vec3 p = t.LocalPosition();
            p[axis] = atStart ? fromF : toF;
            t.SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
            // The same choice as in ApplyProgress, so the last step does not switch to another
            // form of the rotation.
            t.SetRotation(rotateMode == RotateMode::Fast ? (atStart ? fromQ : toQ) : Quat::Euler(v));
            break;
        case TweenKind::LocalRotate:
            t.SetLocalRotation(rotateMode == RotateMode::Fast ? (atStart ? fromQ : toQ) : Quat::Euler(v));
            break;
        case TweenKind::LocalRotateQuat:
            t.SetLocalRotation(atStart ? fromQ : toQ);
            break;
        case TweenKind::Scale:
            t.SetLocalScale(v);
            break;
        case TweenKind::Float:
        case TweenKind::Alpha:
        case TweenKind::Call:
        case TweenKind::Sequence:
            break; // no transform: values handled above, calls and sequences apply nothing
    }
}

bool TweenRecord::LostTarget() const {
    // A null id means the reference was never set, which is no loss. An id that no longer resolves
    // means the object was destroyed.
    return (!object.Id().IsNull() && !object.Get()) || (!target.Id().IsNull() && !target.Get());
}

double TweenRecord::Span() const {
    // A delay of 0.3, a duration of 0.5 and 3 loops give 1.8 seconds; with -1 loops it is 0.8.
    const double length = kind == TweenKind::Sequence ? sequenceDuration : double(duration);
    return double(delay) + length * double(std::max(loops, 1));
}

void TweenRecord::Reset(TweenKind newKind) {
    // The items are moved out first because assigning a fresh record would drop their storage.
    // Everything else returns to its default, createdFrame and parent included, so Create sets the
    // frame after this call.
    std::vector<SequenceItem> keptItems = std::move(items);
    *this = TweenRecord{};
    items = std::move(keptItems);
    items.clear();
    kind = newKind;
}

} // namespace engine
