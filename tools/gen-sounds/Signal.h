#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

// A mono signal in floating point, nominally in [-1, 1].
using Signal = std::vector<double>;

// Rate of every rendered effect and of the written files.
inline constexpr int SAMPLE_RATE = 44100;

inline constexpr double PI = 3.14159265358979323846;

// Number of whole samples that cover `seconds` at `sampleRate`.
inline std::size_t samplesFor(double seconds, int sampleRate = SAMPLE_RATE) {
    if (seconds <= 0.0) {
        return 0;
    }
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// A silent signal of the given length.
inline Signal silence(double seconds, int sampleRate = SAMPLE_RATE) {
    return Signal(samplesFor(seconds, sampleRate), 0.0);
}

// Time in seconds of sample `index`.
inline double timeOf(std::size_t index, int sampleRate = SAMPLE_RATE) {
    return static_cast<double>(index) / sampleRate;
}

} // namespace soundgen
