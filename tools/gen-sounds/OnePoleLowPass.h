#pragma once

#include <cmath>

#include "Signal.h"

namespace soundgen {

// One-pole low-pass filter (6 dB per octave); the cutoff may change on every sample.
class OnePoleLowPass {
public:
    // A filter at `cutoffHz` for signals at `sampleRate`.
    explicit OnePoleLowPass(double cutoffHz, int sampleRate = kSampleRate) : sampleRate_(sampleRate) {
        setCutoff(cutoffHz);
    }

    // Moves the cutoff; the filter state is kept so sweeps stay smooth.
    void setCutoff(double cutoffHz) { coefficient_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / sampleRate_); }

    // Filters one sample.
    double process(double input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }

private:
    // Settings
    int sampleRate_;
    double coefficient_ = 0.0;

    // Last output
    double state_ = 0.0;
};

}  // namespace soundgen
