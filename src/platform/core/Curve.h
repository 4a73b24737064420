#pragma once

#include <cstddef>
#include <vector>

// A designer-edited curve mapping a time (0..1 in practice) to a value: keyframes joined by
// cubic Hermite segments, flat beyond the first and the last key.
namespace engine {

// One key of a Curve. Tangents are slopes (value per unit of time), so they keep their meaning
// when keys are moved apart.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slope arriving at the key from the left.
    float inTangent = 0.0f;
    // Slope leaving the key to the right.
    float outTangent = 0.0f;

    constexpr bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    // A curve with no keys (evaluates to 0); owners set their defaults explicitly.
    Curve() = default;
    // A curve from keys in any order; they are sorted by time, and of keys sharing a time
    // the last one given wins.
    explicit Curve(const std::vector<Keyframe>& keys);

    // v everywhere: two flat keys at times 0 and 1.
    static Curve Constant(float value);
    // Straight line from (t0, v0) to (t1, v1), flat outside; one key at t1 when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // S-shaped curve from (t0, v0) to (t1, v1) with flat tangents at both ends; one key at
    // t1 when t0 == t1.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at time t: 0 without keys; the first or last key's value outside the key range
    // (and the first key's for a NaN time);
    // otherwise the Hermite segment between the keys around t.
    float Evaluate(float t) const;

    // Inserts key in time order and returns its index; a key at the same time is replaced
    // (two keys at one time would make a segment of zero length).
    std::size_t AddKey(const Keyframe& key);
    // AddKey for a key given by its parts.
    std::size_t AddKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f);

    // The keys, sorted by time.
    const std::vector<Keyframe>& Keys() const { return keys_; }

    bool operator==(const Curve&) const = default;

private:
    // Sorted by time, no two at the same time.
    std::vector<Keyframe> keys_;
};

} // namespace engine
