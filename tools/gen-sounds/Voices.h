#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"
#include "Signal.h"

namespace soundgen {

// A value that changes over time (seconds from the start of the sound).
using TimeCurve = std::function<double(double)>;

// One oscillator with a pitch curve and a loudness curve.
struct Tone {
    // Timbre
    Waveform shape = Waveform::Sine;
    int maxHarmonic = 1;

    // Pitch in Hz and gain over time, and the rendered length
    TimeCurve frequency;
    TimeCurve amplitude;
    double seconds = 0.0;
};

// One sine component of a struck sound, as a multiple of the fundamental.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double tau = 0.1;
};

// White noise limited to a moving band, with a loudness curve.
struct BandNoise {
    // Seed of the noise, so every run gives the same samples
    std::uint64_t seed = 1;

    // Band edges in Hz and gain over time, and the rendered length
    TimeCurve lowHz;
    TimeCurve highHz;
    TimeCurve amplitude;
    double seconds = 0.0;
};

// A pitched instrument for melodies: timbre, envelope and an optional vibrato.
struct Instrument {
    Waveform shape = Waveform::Triangle;
    int maxHarmonic = 9;
    Adsr envelope;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

// A note of a melody: start and held length in seconds, pitch as a MIDI note number.
struct Note {
    double start = 0.0;
    double gate = 0.1;
    double midi = 69.0;
    double velocity = 1.0;
};

// Renders a tone from its curves.
Signal renderTone(const Tone& tone);

// Renders a struck, bell-like sound from sine partials that each decay on their own.
Signal renderPartials(double fundamentalHz, const std::vector<Partial>& partials, double attack,
                      double seconds);

// Renders band-limited noise: a one-pole high-pass at the low edge, two one-pole low-passes
// at the high edge.
Signal renderBandNoise(const BandNoise& noise);

// Renders one note at its own time 0, including the release tail.
Signal renderNote(const Instrument& instrument, const Note& note);

// Adds every note at its start time; `looped` wraps tails past the end to the start.
void playNotes(Signal& target, const Instrument& instrument, const std::vector<Note>& notes, double gain,
               bool looped = false);

} // namespace soundgen
