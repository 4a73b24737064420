#pragma once

#include <algorithm>
#include <cmath>

namespace soundgen {

// Attack-decay-sustain-release envelope with linear segments; times in seconds.
struct Adsr {
    // Segment lengths and the held level
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;

    // Level at time `t` of a note whose key is held for `gate` seconds; 0 once released.
    double at(double t, double gate) const {
        if (t < 0.0) {
            return 0.0;
        }
        if (t < gate) {
            return heldLevel(t);
        }
        if (release <= 0.0) {
            return 0.0;
        }
        const double fall = 1.0 - (t - gate) / release;
        return fall <= 0.0 ? 0.0 : heldLevel(gate) * fall;
    }

    // Time after which the envelope stays at 0 for a note held `gate` seconds.
    double length(double gate) const { return gate + release; }

private:
    double heldLevel(double t) const {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        }
        return sustain;
    }
};

// Struck envelope: linear rise over `attack`, then exponential decay with time constant `tau`.
inline double strike(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// Exponential glide from `from` to `to` over `duration` seconds, held at `to` afterwards.
inline double glide(double from, double to, double t, double duration) {
    const double x = duration <= 0.0 ? 1.0 : std::clamp(t / duration, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

} // namespace soundgen
