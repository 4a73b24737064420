#include "platform/core/Curve.h"

#include <algorithm>

namespace engine {

namespace {

// Cubic Hermite between k0 and k1 at s in 0..1 of the segment; slopes are per unit time,
// so they are scaled by the segment's duration.
float Hermite(const Keyframe& k0, const Keyframe& k1, float s) {
    const float duration = k1.time - k0.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * duration * k0.outTangent + h01 * k1.value + h11 * duration * k1.inTangent;
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Two-key curve, or the single end key when both ends share a time.
Curve TwoKeys(Keyframe start, Keyframe end) {
    Curve curve;
    if (start.time != end.time) curve.AddKey(start);
    curve.AddKey(end);
    return curve;
}

} // namespace

Curve::Curve(const std::vector<Keyframe>& unsorted) {
    keys_.reserve(unsorted.size());
    for (const Keyframe& key : unsorted) AddKey(key);
}

Curve Curve::Constant(float value) { return TwoKeys({0.0f, value}, {1.0f, value}); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0);
    return TwoKeys({t0, v0, slope, slope}, {t1, v1, slope, slope});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return TwoKeys({t0, v0}, {t1, v1}); }

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Written as "not after" so that a NaN time also lands on the first key.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key strictly after t; t lies inside the range, so both neighbours exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t}, EarlierThan);
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    return Hermite(k0, k1, (t - k0.time) / (k1.time - k0.time));
}

std::size_t Curve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    const auto index = static_cast<std::size_t>(at - keys_.begin());
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return index;
    }
    keys_.insert(at, key);
    return index;
}

std::size_t Curve::AddKey(float time, float value, float inTangent, float outTangent) {
    return AddKey(Keyframe{time, value, inTangent, outTangent});
}

} // namespace engine
