#pragma once
// One tween's data, as the tween module keeps it in its pool: what is tweened, its timing,
// its callbacks and, for a sequence, its layout. Records are reused; a handle tells a reused
// record from the one it named by the generation.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenHandle.h"
#include "platform/core/Vec3.h"

namespace engine {

class GameObject;

// What a tween drives.
enum class TweenKind : uint8_t {
    Move,            // world position
    LocalMove,       // local position
    LocalMoveAxis,   // one axis of the local position
    Rotate,          // world rotation to Euler angles
    LocalRotate,     // local rotation to Euler angles
    LocalRotateQuat, // local rotation to a quaternion
    Scale,           // local scale
    Jump,            // world position with a vertical arc
    LocalJump,       // local position with a vertical arc
    Float,           // a value handed to a callback, from a given start
    Alpha,           // a value behind a getter and a setter, from the current value
    Call,            // nothing but a wait and a call
    Sequence,        // other tweens on one timeline
};

// One entry of a sequence's timeline.
struct SequenceItem {
    enum class Place : uint8_t { Append, Insert, Interval };
    Place place = Place::Append;
    TweenHandle tween; // none for an interval
    float seconds = 0; // insert time, or the length of an interval
    double start = 0;  // where the tween begins on the timeline (set by the layout)
};

struct TweenRecord {
    static constexpr uint32_t NO_PARENT = UINT32_MAX;

    // Captures the start values from the object or the getter; false when the object is gone.
    bool CaptureStart();
    // Writes the value at eased progress u (0 = start values, 1 = end values; may overshoot).
    void ApplyProgress(float u);
    // Writes the exact end values, or the exact start values when `atStart`.
    void ApplyEnd(bool atStart);
    // True when the tweened object or the target was set and has been destroyed since.
    bool LostTarget() const;
    // Seconds from the start (delay included) to the end of the last loop; infinite loops
    // count once, as they do inside a sequence. A sequence must be laid out first.
    double Span() const;
    // Back to a fresh record of `kind`, keeping the vector capacity.
    void Reset(TweenKind kind);

    // Place in the tween module (its slot and generation are the slot map's).
    uint64_t createdFrame = 0;   // steps begin in the frame after this one
    uint32_t parent = NO_PARENT; // the sequence that steps this tween, if any

    // What is tweened.
    TweenKind kind = TweenKind::Call;
    Ref<GameObject> object; // the object whose transform is driven
    Ref<GameObject> target; // what Tweens::Kill(object) matches; the object unless set
    RotateMode rotateMode = RotateMode::Fast;
    int axis = 0;        // 0, 1, 2 = x, y, z for LocalMoveAxis
    float jumpPower = 0; // arc height in metres
    int jumps = 1;
    Vec3 fromV, toV;
    Quat fromQ, toQ;
    float fromF = 0, toF = 0;

    // Timing. Seconds are doubles so that endless loops keep their precision for hours.
    float duration = 0;
    float delay = 0;
    double elapsed = 0; // since the first step, delay included
    int loops = 1;      // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool realTime = false;
    bool started = false;   // start values captured
    bool completed = false; // inside a sequence: reached its end in the current loop
    double lastTime = -1;   // inside a sequence: the time last applied (-1: not reached)

    // Callbacks.
    std::function<void(float)> setValue; // Float and Alpha
    std::function<float()> getValue;     // Alpha
    std::function<void()> call;          // Call
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequence layout.
    std::vector<SequenceItem> items;
    bool laidOut = false;
    double sequenceDuration = 0; // one loop
    int64_t currentLoop = 0;
};

} // namespace engine
