#pragma once
// DelayTwenner: one delayed call of the Tweener.

#include <cstdint>
#include <functional>

struct DelayTwenner {
    // Identity: callbacks cannot be compared, so records compare by the id the tweener gave.
    std::uint64_t id = 0;
    // Real seconds since app start when the call was made, and how long it waits.
    float startTime = 0;
    float duration = 0;
    // Called once the time has passed; may be empty.
    std::function<void()> complete;

    bool operator==(const DelayTwenner& other) const { return id == other.id; }
};
