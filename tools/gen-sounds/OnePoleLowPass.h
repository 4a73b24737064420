#pragma once

#include <cmath>

#include "Signal.h"

namespace soundgen {

// One-pole low-pass filter (6 dB per octave); the cutoff may change on every sample.
class OnePoleLowPass {
public:
    // A filter at `cutoffHz` for signals at `sampleRate`.
    explicit OnePoleLowPass(double cutoffHz, int sampleRate = SAMPLE_RATE) : sampleRate(sampleRate) {
        setCutoff(cutoffHz);
    }

    // Moves the cutoff; the filter state is kept so sweeps stay smooth.
    void setCutoff(double cutoffHz) { coefficient = 1.0 - std::exp(-2.0 * PI * cutoffHz / sampleRate); }

    // Filters one sample.
    double process(double input) {
        state += coefficient * (input - state);
        return state;
    }

private:
    // Settings
    int sampleRate;
    double coefficient = 0.0;

    // Last output
    double state = 0.0;
};

} // namespace soundgen
