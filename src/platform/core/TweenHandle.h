#pragma once
// TweenHandle: names one tween of the tween library. It reads as inactive once the tween has
// completed or been killed (a generation check), so a handle kept across frames never
// reaches a reused record.
//
//   Tween::LocalMoveX(go, 2.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f).OnComplete([] {...});
//
// Settings are read when the tween starts stepping (the frame after it was created), so set
// them in the frame the tween is made.

#include <cstdint>
#include <functional>

#include "platform/core/Ease.h"

namespace engine {

class GameObject;

// How a looping tween begins its next loop.
enum class LoopType {
    Restart, // jump back to the start values
    Yoyo,    // play backwards, then forwards again
};

// How a rotation to Euler angles travels.
enum class RotateMode {
    Fast,          // the shortest way
    FastBeyond360, // through the Euler angles themselves, so 0 to 720 on y turns twice
};

class TweenHandle {
public:
    // An empty handle (never active).
    TweenHandle() = default;

    // Settings; each returns the handle for chaining and does nothing on an inactive handle.
    // The ease of the tween (OutQuad when none is set).
    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before starting; start values are captured when the wait is over.
    TweenHandle SetDelay(float seconds) const;
    // true: the tween runs on real time and ignores the time scale.
    TweenHandle SetUpdate(bool realTime) const;
    // Called after every step that applied a value.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // Called once, after the final value is applied (not when killed without completing).
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Plays `loops` times; -1 plays forever.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The object Tweens::Kill(object) finds this tween by; the tween also dies with it.
    TweenHandle SetTarget(GameObject* target) const;

    // Whether the tween is running or waiting for its delay.
    bool IsActive() const;
    // Stops the tween. With complete, the final value is applied and OnComplete runs first.
    void Kill(bool complete = false) const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tweens;
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    // Record slot and the generation it had when this tween was made (0: empty handle).
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
