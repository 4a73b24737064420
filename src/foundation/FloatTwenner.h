#pragma once
// FloatTwenner: one float tween of the Tweener, moving linearly from `from` to `to`.

#include <cstdint>
#include <functional>

struct FloatTwenner {
    // Identity: callbacks cannot be compared, so records compare by the id the tweener gave.
    std::uint64_t id = 0;
    // Real seconds since app start when the tween was made.
    float startTime = 0;
    // The values at the start and at the end, and the seconds between them.
    float from = 0;
    float to = 0;
    float duration = 0;
    // Called each step with the current value, and once at the end; either may be empty.
    std::function<void(float)> update;
    std::function<void()> complete;

    bool operator==(const FloatTwenner& other) const { return id == other.id; }
};
