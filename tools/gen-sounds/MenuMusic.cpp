#include "MenuMusic.h"

#include <array>
#include <cmath>
#include <vector>

#include "Envelope.h"
#include "Mixer.h"
#include "Voices.h"

namespace soundgen {
namespace {

// 150 beats per minute puts every beat on a whole sample (17640) and makes the loop
// 32 beats = 12.8 s long.
constexpr double BEAT = 0.4;
constexpr int BEATS_PER_BAR = 4;
constexpr int BARS = 8;
constexpr double LOOP_SECONDS = BEAT * BEATS_PER_BAR * BARS;

// Silence kept between notes so the release tail ends before the next beat.
constexpr double GAP = 0.08;

// A melody note in beats: start, length, MIDI pitch.
struct BeatNote {
    double beat;
    double beats;
    int midi;
};

// Harmony of one bar: bass root and a three-note chord.
struct Bar {
    int root;
    std::array<int, 3> chord;
};

// I-V-vi-IV twice, the second time turning back on V to lead into the repeat.
constexpr std::array<Bar, BARS> PROGRESSION{{
    {48, {60, 64, 67}}, // C
    {43, {59, 62, 67}}, // G
    {45, {60, 64, 69}}, // Am
    {41, {60, 65, 69}}, // F
    {48, {60, 64, 67}}, // C
    {43, {59, 62, 67}}, // G
    {41, {60, 65, 69}}, // F
    {43, {59, 62, 67}}, // G
}};

// The tune; its last note ends a beat before the loop so the repeat starts clean, and its
// final D5 steps up to the E5 that opens the loop.
const std::vector<BeatNote>& melody() {
    static const std::vector<BeatNote> NOTES{
        {0, 1, 76},    {1, 1, 79},      {2, 1, 84},      {3, 1, 79},               // C
        {4, 1, 71},    {5, 1, 74},      {6, 2, 79},                                // G
        {8, 1, 72},    {9, 1, 76},      {10, 1, 81},     {11, 1, 76},              // Am
        {12, 0.5, 77}, {12.5, 0.5, 76}, {13, 1, 74},     {14, 2, 72},              // F
        {16, 1, 76},   {17, 1, 79},     {18, 1, 84},     {19, 1, 86},              // C
        {20, 1, 83},   {21, 1, 79},     {22, 2, 74},                               // G
        {24, 0.5, 81}, {24.5, 0.5, 79}, {25, 1, 77},     {26, 1, 81}, {27, 1, 84}, // F
        {28, 1, 83},   {29, 0.5, 81},   {29.5, 0.5, 79}, {30, 1, 74},              // G
    };
    return NOTES;
}

// Melody notes in seconds; notes on a downbeat are a little louder.
std::vector<Note> melodyNotes() {
    std::vector<Note> notes;
    for (const BeatNote& n : melody()) {
        const bool downbeat = std::fmod(n.beat, BEATS_PER_BAR) == 0.0;
        notes.push_back(
            {n.beat * BEAT, n.beats * BEAT - GAP, static_cast<double>(n.midi), downbeat ? 1.0 : 0.85});
    }
    return notes;
}

// Bass on every beat: root, octave, fifth, octave.
std::vector<Note> bassNotes() {
    constexpr std::array<int, BEATS_PER_BAR> PATTERN{0, 12, 7, 12};
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
            const double start = (bar * BEATS_PER_BAR + beat) * BEAT;
            const double midi = PROGRESSION[bar].root + PATTERN[beat];
            notes.push_back({start, 0.25, midi, beat == 0 ? 1.0 : 0.8});
        }
    }
    return notes;
}

// Short chord stabs on the off-beats, left out on the very last off-beat so the loop
// point falls in silence.
std::vector<Note> chordNotes() {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
            const bool lastOffBeat = bar == BARS - 1 && beat == BEATS_PER_BAR - 1;
            if (lastOffBeat) {
                continue;
            }
            const double start = (bar * BEATS_PER_BAR + beat + 0.5) * BEAT;
            for (const int midi : PROGRESSION[bar].chord) {
                notes.push_back({start, 0.1, static_cast<double>(midi), 1.0});
            }
        }
    }
    return notes;
}

// Soft drums: kick on 1 and 3, a brushed snare on 2 and 4, a hat on every off-beat.
Signal drums() {
    Signal mix = silence(LOOP_SECONDS);
    const Signal kick = renderTone({Waveform::Sine, 1, [](double t) { return glide(130.0, 50.0, t, 0.08); },
                                    [](double t) { return strike(t, 0.002, 0.06); }, 0.35});
    const Signal snare = renderBandNoise({21, [](double) { return 800.0; }, [](double) { return 5000.0; },
                                          [](double t) { return strike(t, 0.001, 0.05); }, 0.3});
    const Signal hat = renderBandNoise({22, [](double) { return 6000.0; }, [](double) { return 12000.0; },
                                        [](double t) { return strike(t, 0.001, 0.02); }, 0.12});
    for (int beat = 0; beat < BARS * BEATS_PER_BAR; ++beat) {
        const std::size_t onBeat = samplesFor(beat * BEAT);
        if (beat % 2 == 0) {
            mixLooped(mix, kick, onBeat, 0.9);
        } else {
            mixLooped(mix, snare, onBeat, 0.5);
        }
        mixLooped(mix, hat, samplesFor((beat + 0.5) * BEAT), 0.35);
    }
    return mix;
}

} // namespace

Signal renderMenuMusic() {
    Signal mix = drums();
    const Instrument lead{Waveform::Triangle, 11, {0.005, 0.12, 0.35, 0.06}, 0.0, 0.0};
    const Instrument leadEdge{Waveform::Square, 5, {0.005, 0.08, 0.2, 0.06}, 0.0, 0.0};
    const Instrument bass{Waveform::Triangle, 7, {0.005, 0.1, 0.6, 0.05}, 0.0, 0.0};
    const Instrument stab{Waveform::Square, 5, {0.004, 0.05, 0.4, 0.05}, 0.0, 0.0};

    const std::vector<Note> tune = melodyNotes();
    playNotes(mix, lead, tune, 0.9, true);
    playNotes(mix, leadEdge, tune, 0.2, true);
    playNotes(mix, bass, bassNotes(), 0.8, true);
    playNotes(mix, stab, chordNotes(), 0.12, true);
    return mix;
}

} // namespace soundgen
