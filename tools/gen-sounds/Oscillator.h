#pragma once

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace soundgen {

// Shapes an oscillator can play.
enum class Waveform { Sine, Triangle, Square, Saw };

// Band-limited oscillator built additively: it only sums the harmonics that lie below
// Nyquist, so sweeps never alias. Harmonics close to Nyquist fade in and out smoothly, and
// `maxHarmonic` caps the brightness, which keeps the shapes soft.
class Oscillator {
public:
    // An oscillator of `shape` that plays at most harmonic number `maxHarmonic`.
    Oscillator(Waveform shape, int maxHarmonic, int sampleRate = SAMPLE_RATE)
        : shape(shape), maxHarmonic(std::max(1, maxHarmonic)), sampleRate(sampleRate) {}

    // Next sample at `frequencyHz`, then advances the phase; output lies in about [-1, 1].
    double next(double frequencyHz) {
        const double value = valueAt(cycles, frequencyHz);
        cycles += frequencyHz / sampleRate;
        cycles -= std::floor(cycles);
        return value;
    }

    // Current phase in cycles, in [0, 1).
    double phase() const { return cycles; }

private:
    // Weight of harmonic `k` of the current shape, sign included (0 for absent harmonics).
    double harmonicWeight(int k) const {
        switch (shape) {
            case Waveform::Sine:
                return k == 1 ? 1.0 : 0.0;
            case Waveform::Square:
                return k % 2 == 1 ? 4.0 / (PI * k) : 0.0;
            case Waveform::Triangle:
                if (k % 2 == 0) {
                    return 0.0;
                }
                return (((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0) * 8.0 / (PI * PI * k * k);
            case Waveform::Saw:
                return (k % 2 == 1 ? 1.0 : -1.0) * 2.0 / (PI * k);
        }
        return 0.0;
    }

    // Gain of a harmonic at `hz`: 1 well below Nyquist, easing to 0 just under it.
    double nyquistFade(double hz) const {
        const double fadeStart = 0.40 * sampleRate;
        const double fadeEnd = 0.48 * sampleRate;
        if (hz <= fadeStart) {
            return 1.0;
        }
        if (hz >= fadeEnd) {
            return 0.0;
        }
        const double x = (hz - fadeStart) / (fadeEnd - fadeStart);
        return 0.5 * (1.0 + std::cos(PI * x));
    }

    double valueAt(double phase, double frequencyHz) const {
        double sum = 0.0;
        for (int k = 1; k <= maxHarmonic; ++k) {
            const double gain = nyquistFade(k * std::abs(frequencyHz));
            if (gain == 0.0) {
                break;
            }
            const double weight = harmonicWeight(k);
            if (weight != 0.0) {
                sum += gain * weight * std::sin(2.0 * PI * k * phase);
            }
        }
        return sum;
    }

    // Shape and limits
    Waveform shape;
    int maxHarmonic;
    int sampleRate;

    // Running phase in cycles
    double cycles = 0.0;
};

} // namespace soundgen
