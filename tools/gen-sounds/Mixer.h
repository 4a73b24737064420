#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Signal.h"

namespace soundgen {

// Adds `source` × `gain` into `target` from sample `offset`; what falls past the end is dropped.
inline void mixAt(Signal& target, const Signal& source, std::size_t offset, double gain = 1.0) {
    for (std::size_t i = 0; i < source.size() && offset + i < target.size(); ++i) {
        target[offset + i] += gain * source[i];
    }
}

// Adds `source` × `gain` into `target` from sample `offset`, wrapping past the end to the
// start, so a loop rendered this way joins without a seam.
inline void mixLooped(Signal& target, const Signal& source, std::size_t offset, double gain = 1.0) {
    if (target.empty()) {
        return;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[(offset + i) % target.size()] += gain * source[i];
    }
}

// Largest absolute sample value (0 for an empty signal).
inline double peakOf(const Signal& signal) {
    double peak = 0.0;
    for (const double sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Root mean square of the signal (0 for an empty signal).
inline double rmsOf(const Signal& signal) {
    if (signal.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double sample : signal) {
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

// Soft saturation: about linear for quiet samples, never beyond ±1 for loud ones.
inline void softClip(Signal& signal) {
    for (double& sample : signal) {
        sample = std::tanh(sample);
    }
}

// Scales the signal so that its peak is `peak`; a silent signal stays silent.
inline void normalisePeak(Signal& signal, double peak) {
    const double current = peakOf(signal);
    if (current == 0.0) {
        return;
    }
    const double scale = peak / current;
    for (double& sample : signal) {
        sample *= scale;
    }
}

// Raised-cosine fade-in and fade-out so that the signal starts and ends at exactly 0.
inline void fadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t count = signal.size();
    const std::size_t fadeIn = std::min(count, samplesFor(fadeInSeconds));
    const std::size_t fadeOut = std::min(count, samplesFor(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= 0.5 * (1.0 - std::cos(PI * static_cast<double>(i) / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const double x = static_cast<double>(i) / fadeOut;
        signal[count - 1 - i] *= 0.5 * (1.0 - std::cos(PI * x));
    }
}

} // namespace soundgen
