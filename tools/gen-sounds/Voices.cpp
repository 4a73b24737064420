/*
 * Turns descriptions of sounds into sample buffers by evaluating their curves once per sample.
 * Tones, struck partials and band noise each start from a silent buffer of the requested length
 * and fill it in time order. Notes are translated into tones first, so melodies share the tone
 * path and are then mixed into a buffer the caller owns. Nothing is levelled or clipped in these
 * loops.
 */
#include "Voices.h"

#include <cmath>

#include "Mixer.h"
#include "NoiseSource.h"
#include "OnePoleLowPass.h"

namespace soundgen {

Signal renderTone(const Tone& tone) {
    Signal out = silence(tone.seconds);
    Oscillator oscillator(tone.shape, tone.maxHarmonic);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = tone.amplitude(t) * oscillator.next(tone.frequency(t));
    }
    return out;
}

// Partials sum without scaling, so the peak can exceed 1 when their gains add up.
Signal renderPartials(double fundamentalHz, const std::vector<Partial>& partials, double attack,
                      double seconds) {
    Signal out = silence(seconds);
    for (const Partial& partial : partials) {
        const double hz = fundamentalHz * partial.ratio;
        // Partials near or above half the sample rate would alias to false pitches. At 44100 Hz
        // the limit is 19845 Hz: a 5000 Hz fundamental keeps ratio 3.9 (19500 Hz) but drops ratio
        // 4 (20000 Hz).
        if (hz >= 0.45 * SAMPLE_RATE) {
            continue;
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = timeOf(i);
            // Phase can come straight from t only because hz is constant; a gliding pitch would
            // need accumulated phase.
            out[i] += partial.gain * strike(t, attack, partial.tau) * std::sin(2.0 * PI * hz * t);
        }
    }
    return out;
}

Signal renderBandNoise(const BandNoise& noise) {
    Signal out = silence(noise.seconds);
    NoiseSource source(noise.seed);
    // The edge curves are called here even for zero length, so they must be set; an empty
    // std::function throws.
    OnePoleLowPass lowEdge(noise.lowHz(0.0));
    OnePoleLowPass highEdgeA(noise.highHz(0.0));
    OnePoleLowPass highEdgeB(noise.highHz(0.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        lowEdge.setCutoff(noise.lowHz(t));
        highEdgeA.setCutoff(noise.highHz(t));
        highEdgeB.setCutoff(noise.highHz(t));
        const double white = source.next();
        // Subtracting the low-passed part leaves what lies above the low edge. Both terms need the
        // same noise sample, hence the single draw.
        const double highPassed = white - lowEdge.process(white);
        out[i] = noise.amplitude(t) * highEdgeB.process(highEdgeA.process(highPassed));
    }
    return out;
}

Signal renderNote(const Instrument& instrument, const Note& note) {
    const double baseHz = midiToHz(note.midi);
    const Adsr envelope = instrument.envelope;
    Tone tone;
    tone.shape = instrument.shape;
    tone.maxHarmonic = instrument.maxHarmonic;
    tone.seconds = envelope.length(note.gate);
    tone.frequency = [baseHz, instrument](double t) {
        // 1200 cents make an octave, so a swing of +1200 doubles baseHz and zero depth leaves it
        // unchanged.
        const double cents = instrument.vibratoCents * std::sin(2.0 * PI * instrument.vibratoHz * t);
        return baseHz * std::pow(2.0, cents / 1200.0);
    };
    tone.amplitude = [envelope, note](double t) { return note.velocity * envelope.at(t, note.gate); };
    return renderTone(tone);
}

// Each note gets its own buffer and envelope, so overlapping notes add up instead of cutting each
// other off.
void playNotes(Signal& target, const Instrument& instrument, const std::vector<Note>& notes, double gain,
               bool looped) {
    for (const Note& note : notes) {
        const Signal rendered = renderNote(instrument, note);
        const std::size_t offset = samplesFor(note.start);
        if (looped) {
            mixLooped(target, rendered, offset, gain);
        } else {
            mixAt(target, rendered, offset, gain);
        }
    }
}

} // namespace soundgen
