// Checks the building blocks of tools/gen-sounds: the oscillator shapes and their
// band-limiting, envelopes, the filter, the seeded noise, the mixer helpers and the WAV bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../tools/gen-sounds/Envelope.h"
#include "../../tools/gen-sounds/Mixer.h"
#include "../../tools/gen-sounds/NoiseSource.h"
#include "../../tools/gen-sounds/OnePoleLowPass.h"
#include "../../tools/gen-sounds/Oscillator.h"
#include "../../tools/gen-sounds/WavEncoder.h"

using namespace soundgen;

namespace {

// One period of `shape` at 441 Hz (exactly 100 samples per cycle at 44.1 kHz).
Signal onePeriod(Waveform shape, int maxHarmonic) {
    // A new oscillator per call starts the cycle at phase 0, so sample i stands at i/100 of the
    // period.
    Oscillator oscillator(shape, maxHarmonic);
    Signal period(100);
    for (double& sample : period) {
        sample = oscillator.next(441.0);
    }
    return period;
}

// Reads little-endian. The top byte is widened before its shift because a byte of 128 or more,
// promoted to int, would not fit after moving 24 bits. The caller keeps at + 3 inside the vector.
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The cast restores the sign: bytes 0x00 0xC0 make 49152, which reads as -16384.
std::int16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

TEST(Oscillator, ShapesMatchTheirIdealValuesAwayFromEdges) {
    struct Case {
        Waveform shape;
        int sampleIndex; // within a 100-sample period
        double expected;
    };
    // The triangle climbs from 0 to 1 over the first quarter, so sample 10 is 10/25 = 0.4. The saw
    // rises by 2 per period and jumps at the half: sample 10 gives 0.2, sample 75 gives -0.5.
    const Case cases[] = {
        {Waveform::Sine, 25, 1.0},     {Waveform::Sine, 75, -1.0},    {Waveform::Square, 25, 1.0},
        {Waveform::Square, 75, -1.0},  {Waveform::Triangle, 25, 1.0}, {Waveform::Triangle, 75, -1.0},
        {Waveform::Triangle, 10, 0.4}, {Waveform::Saw, 25, 0.5},      {Waveform::Saw, 75, -0.5},
        {Waveform::Saw, 10, 0.2},
    };
    for (const Case& c : cases) {
        // Harmonic 40 lies at 17640 Hz, below Nyquist, so the cap alone limits the series here.
        // The tolerance below leaves room for the ripple of a series cut short.
        const Signal period = onePeriod(c.shape, 40);
        EXPECT_NEAR(period[c.sampleIndex], c.expected, 0.04)
            << "shape " << static_cast<int>(c.shape) << " sample " << c.sampleIndex;
    }
}

TEST(Oscillator, DropsHarmonicsAboveNyquistAndBeyondTheCap) {
    // At 10 kHz the third harmonic (30 kHz) would alias, so a square is a pure sine there.
    Oscillator highSquare(Waveform::Square, 40);
    // A square has odd harmonics only, so a cap of 2 leaves just the fundamental, although the
    // third (1323 Hz) would fit below Nyquist.
    Oscillator capped(Waveform::Square, 2);
    for (int i = 0; i < 500; ++i) {
        const double phase = 2.0 * PI * 10000.0 * i / SAMPLE_RATE;
        // The fundamental of a unit square has amplitude 4/π, about 1.27, so a band-limited square
        // may exceed 1. The tight tolerance over 500 samples also catches phase drift.
        EXPECT_NEAR(highSquare.next(10000.0), 4.0 / PI * std::sin(phase), 1e-9) << i;
        const double lowPhase = 2.0 * PI * 441.0 * i / SAMPLE_RATE;
        EXPECT_NEAR(capped.next(441.0), 4.0 / PI * std::sin(lowPhase), 1e-9) << i;
    }
}

TEST(Envelope, AdsrFollowsItsSegmentsAndReleasesFromTheReachedLevel) {
    const Adsr envelope{0.1, 0.2, 0.5, 0.4};
    struct Case {
        double t;
        double gate;
        double expected;
    };
    // Time t counts from the note's start and the gate is when the release begins. In the last
    // case the attack has reached 0.05/0.1 = 0.5 at the gate; 0.2 s later, half the 0.4 s release
    // is over, which leaves 0.25.
    const Case cases[] = {
        {-0.1, 1.0, 0.0},   // before the note
        {0.05, 1.0, 0.5},   // half-way up the attack
        {0.1, 1.0, 1.0},    // top of the attack
        {0.2, 1.0, 0.75},   // half-way down the decay
        {0.8, 1.0, 0.5},    // sustain
        {1.2, 1.0, 0.25},   // half-way through the release
        {1.4, 1.0, 0.0},    // released
        {5.0, 1.0, 0.0},    // long after
        {0.25, 0.05, 0.25}, // released during the attack: falls from 0.5, not from 1
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(envelope.at(c.t, c.gate), c.expected, 1e-9) << "t " << c.t;
    }
    // The length is gate plus release, 1.0 + 0.4.
    EXPECT_DOUBLE_EQ(envelope.length(1.0), 1.4);
}

TEST(Envelope, StrikeAndGlideCurves) {
    EXPECT_DOUBLE_EQ(strike(-0.01, 0.01, 0.1), 0.0);
    EXPECT_DOUBLE_EQ(strike(0.005, 0.01, 0.1), 0.5);
    // After the 0.01 s linear attack the strike decays exponentially; 0.11 s is one time constant
    // of 0.1 s past the top.
    EXPECT_NEAR(strike(0.11, 0.01, 0.1), std::exp(-1.0), 1e-12);

    EXPECT_DOUBLE_EQ(glide(100.0, 400.0, 0.0, 1.0), 100.0);
    // The glide moves by equal ratios, as pitch is heard: half-way from 100 to 400 is 200, not
    // 250. Past its end, or with a duration of 0, it gives the target.
    EXPECT_NEAR(glide(100.0, 400.0, 0.5, 1.0), 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(glide(100.0, 400.0, 3.0, 1.0), 400.0);
    EXPECT_DOUBLE_EQ(glide(100.0, 400.0, 0.5, 0.0), 400.0);

    EXPECT_NEAR(midiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(midiToHz(81), 880.0, 1e-9);
}

TEST(OnePoleLowPass, PassesLowTonesAndDampsHighOnes) {
    // Gain of a one-pole low-pass is about 1 / sqrt(1 + (f / fc)^2) well below Nyquist.
    const auto gainAt = [](double hz) {
        // Each tone gets its own filter, so no state carries over from the previous one.
        OnePoleLowPass filter(500.0);
        Signal out(SAMPLE_RATE / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = filter.process(std::sin(2.0 * PI * hz * timeOf(i)));
        }
        // The first quarter second is dropped to let the filter's start-up transient die out. The
        // rest holds whole half-cycles of each test tone (25 at 50 Hz), so the RMS is not skewed
        // by a partial one.
        const Signal settled(out.begin() + SAMPLE_RATE / 4, out.end());
        // A sine's RMS is its amplitude over √2; with a unit input, the amplitude is the gain.
        return rmsOf(settled) * std::sqrt(2.0);
    };
    EXPECT_NEAR(gainAt(50.0), 1.0 / std::sqrt(1.01), 0.02);
    EXPECT_NEAR(gainAt(500.0), 1.0 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(gainAt(5000.0), 1.0 / std::sqrt(101.0), 0.02);

    // A constant input must settle at its own value: the filter has unit gain at 0 Hz.
    OnePoleLowPass dc(200.0);
    double last = 0.0;
    for (int i = 0; i < SAMPLE_RATE; ++i) {
        last = dc.process(1.0);
    }
    EXPECT_NEAR(last, 1.0, 1e-9);
}

TEST(NoiseSource, SeedFixesTheSequenceAndStaysInRange) {
    NoiseSource a(42);
    NoiseSource b(42);
    NoiseSource other(43);
    NoiseSource zero(0);
    int differences = 0;
    double sum = 0.0;
    constexpr int COUNT = 100000;
    for (int i = 0; i < COUNT; ++i) {
        const double value = a.next();
        EXPECT_EQ(value, b.next());
        // Every generator advances once per pass, which keeps the sequences aligned. A few chance
        // matches between seeds are tolerated below.
        differences += value != other.next() ? 1 : 0;
        ASSERT_GE(value, -1.0);
        ASSERT_LT(value, 1.0);
        sum += value;
    }
    EXPECT_GT(differences, COUNT - 10);
    // For uniform noise the mean of 100000 values strays by about 0.002, so 0.01 leaves ample
    // room.
    EXPECT_NEAR(sum / COUNT, 0.0, 0.01);
    EXPECT_NE(zero.next(), zero.next()) << "seed 0 must not freeze the generator";
}

TEST(Mixer, MixesTruncatedOrWrappedAndLevels) {
    Signal target(4, 0.0);
    // Starting at index 2 with gain 0.5, the third sample would land at index 4 and is dropped;
    // the looped mix below wraps it to index 0 instead.
    mixAt(target, {1.0, 2.0, 3.0}, 2, 0.5);
    EXPECT_EQ(target, (Signal{0.0, 0.0, 0.5, 1.0}));

    Signal loop(4, 0.0);
    mixLooped(loop, {1.0, 2.0, 3.0}, 2, 1.0);
    EXPECT_EQ(loop, (Signal{3.0, 0.0, 1.0, 2.0}));

    Signal levelled{0.1, -0.4, 0.2};
    // The peak is the largest magnitude, here 0.4 from the negative sample, so everything is
    // scaled by 2. Silence has no peak to scale by and must stay zero.
    normalisePeak(levelled, 0.8);
    EXPECT_DOUBLE_EQ(peakOf(levelled), 0.8);
    EXPECT_DOUBLE_EQ(levelled[0], 0.2);
    Signal silent(3, 0.0);
    normalisePeak(silent, 0.8);
    EXPECT_EQ(silent, Signal(3, 0.0));

    // An empty signal has no mean square to take and must give 0, not NaN.
    EXPECT_DOUBLE_EQ(rmsOf({}), 0.0);
    EXPECT_DOUBLE_EQ(rmsOf({3.0, -3.0}), 3.0);
}

TEST(Mixer, SoftClipAndFadesKeepEdgesAndPeaksSafe) {
    Signal loud{-10.0, -1.0, -0.01, 0.0, 0.01, 1.0, 10.0};
    softClip(loud);
    for (const double sample : loud) {
        EXPECT_LT(std::abs(sample), 1.0);
    }
    EXPECT_NEAR(loud[4], 0.01, 1e-5);    // quiet samples pass almost unchanged
    EXPECT_DOUBLE_EQ(loud[1], -loud[5]); // symmetric
    EXPECT_LT(loud[5], loud[6]);         // still rising

    Signal faded(SAMPLE_RATE, 1.0);
    fadeEdges(faded, 0.02, 0.1);
    EXPECT_DOUBLE_EQ(faded.front(), 0.0);
    EXPECT_NEAR(faded.back(), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(faded[SAMPLE_RATE / 2], 1.0);
    // 0.01 s is half-way through the 0.02 s fade-in, hence half the level.
    EXPECT_NEAR(faded[samplesFor(0.01)], 0.5, 1e-12);

    Signal tiny(3, 1.0);
    fadeEdges(tiny, 1.0, 1.0); // fades longer than the signal must stay inside it
    EXPECT_DOUBLE_EQ(tiny.front(), 0.0);
}

TEST(WavEncoder, WritesA16BitMonoPcmFile) {
    const Signal samples{0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0};
    const std::vector<std::uint8_t> bytes = encodeWav(samples, 22050);
    // Stops the test on a wrong size, since the reads below index without bounds checks.
    ASSERT_EQ(bytes.size(), 44u + 2u * samples.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 7 samples make 58 bytes, so it
    // holds 50.
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(read16(bytes, 20), 1);      // PCM
    EXPECT_EQ(read16(bytes, 22), 1);      // mono
    EXPECT_EQ(read32(bytes, 24), 22050u); // sample rate
    EXPECT_EQ(read32(bytes, 28), 44100u); // byte rate
    EXPECT_EQ(read16(bytes, 32), 2);      // block align
    EXPECT_EQ(read16(bytes, 34), 16);     // bits
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(read32(bytes, 40), 2u * samples.size());

    // Samples are clamped to ±1, scaled by 32767 and rounded: 0.5 gives 16383.5, hence 16384, and
    // -2.0 gives -32767, so -32768 does not appear.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(read16(bytes, 44 + 2 * i), expected[i]) << "sample " << i;
    }
}
