#pragma once
// Tweener: a minimal tween driver of the game's own, one instance reached through Singleton:
// delayed calls and float tweens, stepped once per frame on real time since app start (the
// time scale does not slow them). A record lives until the first step in which its time has
// passed; one added during a step is already examined in that step.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "foundation/DelayTwenner.h"
#include "foundation/FloatTwenner.h"
#include "foundation/Singleton.h"

class Tweener : public Singleton<Tweener> {
public:
    // Calls `onComplete` once more than `duration` seconds of real time have passed.
    void DelayCall(float duration, std::function<void()> onComplete);
    // Calls `update` every step with the value moving linearly from `from` to `to` over
    // `duration` seconds, then `onComplete`. The step in which the time has passed calls only
    // `onComplete`.
    void Float(float from, float to, float duration, std::function<void(float)> update,
               std::function<void()> onComplete);

    // Running records (finished ones are gone after the step that finished them).
    std::size_t DelayCount() const { return delayTwenners.size(); }
    std::size_t FloatCount() const { return floatTwenners.size(); }

    // The per-frame step.
    void Update() override;

private:
    // Real seconds since app start.
    static float Now();
    void StepDelays();
    void StepFloats();

    // Running and just-finished records. The running lists are deques: a callback may add a
    // record while the step is calling another, and a deque keeps the called one in place.
    std::deque<FloatTwenner> floatTwenners;
    std::vector<FloatTwenner> doneFloatTwenners;
    std::deque<DelayTwenner> delayTwenners;
    std::vector<DelayTwenner> doneDelayTwenners;
    // Id of the next record
    std::uint64_t nextId = 1;
};
