#include "SoundRecipes.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "MenuMusic.h"
#include "Mixer.h"
#include "NoiseSource.h"
#include "Voices.h"

namespace soundgen {
namespace {

// Gain that rises linearly over `rise` seconds and falls linearly over the last `fall`
// seconds of a sound `seconds` long.
double rampInOut(double t, double rise, double fall, double seconds) {
    return std::clamp(std::min(t / rise, (seconds - t) / fall), 0.0, 1.0);
}

// Sound of an obstacle hit or a lost baby: a dull falling boink with a short knock on top.
Signal babyLost() {
    constexpr double SECONDS = 0.25;
    Signal mix = silence(SECONDS);
    mixAt(mix,
          renderTone({Waveform::Triangle, 7, [](double t) { return glide(260.0, 80.0, t, 0.2); },
                      [](double t) { return strike(t, 0.003, 0.07); }, SECONDS}),
          0);
    mixAt(mix,
          renderTone({Waveform::Sine, 1, [](double t) { return glide(130.0, 45.0, t, 0.18); },
                      [](double t) { return strike(t, 0.002, 0.06); }, SECONDS}),
          0, 0.8);
    mixAt(mix,
          renderBandNoise({11, [](double) { return 100.0; }, [](double) { return 1500.0; },
                           [](double t) { return strike(t, 0.001, 0.012); }, 0.1}),
          0, 0.6);
    return mix;
}

// Speed boost: a bright saw and its fifth rising three octaves with a fluttering rush of air.
Signal speedUp() {
    constexpr double SECONDS = 0.6;
    const auto envelope = [](double t) {
        const double flutter = 1.0 - 0.2 * (0.5 + 0.5 * std::sin(2.0 * PI * 24.0 * t));
        return rampInOut(t, 0.05, 0.2, SECONDS) * flutter;
    };
    Signal mix = silence(SECONDS);
    mixAt(mix,
          renderTone(
              {Waveform::Saw, 12, [](double t) { return glide(220.0, 1320.0, t, 0.55); }, envelope, SECONDS}),
          0, 0.6);
    mixAt(mix,
          renderTone({Waveform::Square, 9, [](double t) { return 1.5 * glide(220.0, 1320.0, t, 0.55); },
                      envelope, SECONDS}),
          0, 0.25);
    mixAt(mix,
          renderBandNoise({15, [](double t) { return glide(400.0, 3000.0, t, SECONDS); },
                           [](double t) { return glide(1500.0, 10000.0, t, SECONDS); },
                           [](double t) { return rampInOut(t, 0.1, 0.25, SECONDS); }, SECONDS}),
          0, 0.6);
    return mix;
}

// A baby joins the chain: a quick upward blip.
Signal babyGained() {
    constexpr double SECONDS = 0.15;
    Signal mix = silence(SECONDS);
    mixAt(mix,
          renderTone({Waveform::Sine, 1, [](double t) { return glide(500.0, 1100.0, t, 0.025); },
                      [](double t) { return strike(t, 0.002, 0.03); }, SECONDS}),
          0);
    mixAt(mix,
          renderTone({Waveform::Sine, 1, [](double t) { return 2.0 * glide(500.0, 1100.0, t, 0.025); },
                      [](double t) { return strike(t, 0.002, 0.02); }, SECONDS}),
          0, 0.25);
    return mix;
}

// One ding of the coin sound: a soft square with a sine under it, cut after `gate` seconds.
Signal ding(double hz, double tau, double gate, double seconds) {
    const auto envelope = [tau, gate](double t) {
        const double cut = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / 0.02);
        return strike(t, 0.002, tau) * cut;
    };
    Signal mix = silence(seconds);
    mixAt(mix, renderTone({Waveform::Square, 5, [hz](double) { return hz; }, envelope, seconds}), 0, 0.5);
    mixAt(mix, renderTone({Waveform::Sine, 1, [hz](double) { return hz; }, envelope, seconds}), 0);
    return mix;
}

// Finish balloon caught: a two-note ding (B5 then E6) with faint sparkles around the second.
Signal coinBonus() {
    constexpr double SECONDS = 0.4;
    constexpr double SECOND = 0.08;
    Signal mix = silence(SECONDS);
    mixAt(mix, ding(midiToHz(83), 0.05, SECOND, SECOND + 0.02), 0);
    mixAt(mix, ding(midiToHz(88), 0.12, SECONDS, SECONDS - SECOND), samplesFor(SECOND));

    NoiseSource placement(32);
    for (int i = 0; i < 6; ++i) {
        const double start = SECOND + placement.nextUnit() * 0.22;
        const double hz = 5000.0 + placement.nextUnit() * 4000.0;
        const Signal ping = renderPartials(hz, {{1.0, 1.0, 0.03}}, 0.001, 0.2);
        mixAt(mix, ping, samplesFor(start), 0.08);
    }
    return mix;
}

// The run is lost: four muted notes stepping down by semitones, the last one wobbling.
Signal runLost() {
    constexpr double STEP = 0.22;
    Signal mix = silence(1.0);
    const Instrument muted{Waveform::Square, 5, {0.02, 0.08, 0.7, 0.06}, 0.0, 0.0};
    const Instrument wobbling{Waveform::Square, 5, {0.02, 0.08, 0.7, 0.08}, 6.0, 35.0};
    const Instrument low{Waveform::Triangle, 5, {0.02, 0.08, 0.7, 0.08}, 6.0, 35.0};
    playNotes(mix, muted, {{0.0, 0.18, 67}, {STEP, 0.18, 66}, {2 * STEP, 0.18, 65}}, 1.0);
    playNotes(mix, wobbling, {{3 * STEP, 0.26, 64}}, 1.0);
    playNotes(mix, low, {{0.0, 0.18, 55}, {STEP, 0.18, 54}, {2 * STEP, 0.18, 53}, {3 * STEP, 0.26, 52}}, 0.4);
    return mix;
}

// Bell partials with a struck, metallic (inharmonic) spread.
const std::vector<Partial>& bellPartials() {
    static const std::vector<Partial> PARTIALS{
        {1.0, 1.0, 0.14}, {2.76, 0.6, 0.10}, {5.40, 0.35, 0.06}, {8.93, 0.2, 0.04}};
    return PARTIALS;
}

// A key is picked up: three quick bell strikes rising through A major (A5, E6, A6).
Signal keyPickup() {
    constexpr double SECONDS = 0.4;
    Signal mix = silence(SECONDS);
    const struct {
        double start;
        int midi;
        double gain;
    } strikes[] = {{0.0, 81, 0.7}, {0.07, 88, 0.8}, {0.14, 93, 1.0}};
    for (const auto& s : strikes) {
        const Signal bell = renderPartials(midiToHz(s.midi), bellPartials(), 0.002, SECONDS - s.start);
        mixAt(mix, bell, samplesFor(s.start), s.gain);
    }
    return mix;
}

// Take-off into the air: a band of noise that sweeps up and back down as it swells and fades.
Signal flightWhoosh() {
    constexpr double SECONDS = 0.7;
    const auto centre = [](double t) {
        return t < 0.35 ? glide(300.0, 2500.0, t, 0.35) : glide(2500.0, 700.0, t - 0.35, 0.35);
    };
    const auto swell = [](double t) {
        const double x = t / SECONDS;
        return std::pow(std::sin(PI * x), 1.5);
    };
    Signal mix = silence(SECONDS);
    mixAt(mix,
          renderBandNoise({46, [centre](double t) { return 0.5 * centre(t); },
                           [centre](double t) { return 1.6 * centre(t); }, swell, SECONDS}),
          0);
    mixAt(mix,
          renderBandNoise({4646, [centre](double t) { return 2.0 * centre(t); },
                           [centre](double t) { return 4.0 * centre(t); }, swell, SECONDS}),
          0, 0.35);
    return mix;
}

// Jump: a spring twang that rises an octave with a fast wobble dying away.
Signal jumpBoing() {
    constexpr double SECONDS = 0.3;
    const auto pitch = [](double t) {
        const double wobble = 1.0 + 0.25 * std::exp(-t / 0.12) * std::sin(2.0 * PI * 14.0 * t);
        return glide(180.0, 360.0, t, 0.08) * wobble;
    };
    const auto envelope = [](double t) { return strike(t, 0.004, 0.1); };
    Signal mix = silence(SECONDS);
    mixAt(mix, renderTone({Waveform::Triangle, 9, pitch, envelope, SECONDS}), 0);
    mixAt(mix, renderTone({Waveform::Square, 5, pitch, envelope, SECONDS}), 0, 0.3);
    return mix;
}

// Gem pickup: a small G6 chime, kept short and soft because it plays all the time.
Signal gemChime() {
    return renderPartials(midiToHz(91), {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}, {3.01, 0.12, 0.025}}, 0.003,
                          0.2);
}

// UI click: a tiny tick of tone and noise.
Signal uiClick() {
    constexpr double SECONDS = 0.05;
    Signal mix = silence(SECONDS);
    mixAt(mix,
          renderTone({Waveform::Sine, 1, [](double) { return 1800.0; },
                      [](double t) { return strike(t, 0.0005, 0.006); }, SECONDS}),
          0);
    mixAt(mix,
          renderBandNoise({7, [](double) { return 2000.0; }, [](double) { return 8000.0; },
                           [](double t) { return strike(t, 0.0003, 0.003); }, SECONDS}),
          0, 1.5);
    return mix;
}

// Result screen: a brassy C major arpeggio that lands on a held chord with a cymbal shimmer.
Signal resultFanfare() {
    constexpr double LANDING = 0.45;
    Signal mix = silence(1.5);
    const Instrument brass{Waveform::Saw, 8, {0.02, 0.1, 0.8, 0.08}, 5.0, 12.0};
    const Instrument held{Waveform::Saw, 8, {0.02, 0.15, 0.75, 0.3}, 5.0, 12.0};
    const Instrument pad{Waveform::Triangle, 9, {0.05, 0.15, 0.8, 0.3}, 0.0, 0.0};
    playNotes(mix, brass, {{0.0, 0.13, 72}, {0.15, 0.13, 76}, {0.30, 0.13, 79}}, 0.8);
    playNotes(mix, held, {{LANDING, 0.75, 84}}, 0.9);
    playNotes(mix, pad, {{LANDING, 0.75, 72}, {LANDING, 0.75, 76}, {LANDING, 0.75, 79}, {LANDING, 0.75, 48}},
              0.45);
    mixAt(mix,
          renderBandNoise({99, [](double) { return 5000.0; }, [](double) { return 12000.0; },
                           [](double t) { return strike(t, 0.005, 0.3); }, 1.5 - LANDING}),
          samplesFor(LANDING), 0.6);
    return mix;
}

} // namespace

const std::vector<SoundRecipe>& soundRecipes() {
    static const std::vector<SoundRecipe> RECIPES{
        {"DM-CGS-01", 0.85, 1.0, false, babyLost},     {"DM-CGS-15", 0.55, 1.0, false, speedUp},
        {"DM-CGS-21", 0.6, 1.0, false, babyGained},    {"DM-CGS-32", 0.65, 1.0, false, coinBonus},
        {"DM-CGS-44", 0.5, 1.0, false, runLost},       {"DM-CGS-45", 0.65, 1.0, false, keyPickup},
        {"DM-CGS-46", 0.55, 1.0, false, flightWhoosh}, {"DM-CGS-47", 0.7, 1.0, false, jumpBoing},
        {"gem", 0.35, 1.0, false, gemChime},           {"click", 0.4, 1.0, false, uiClick},
        {"result", 0.6, 1.5, false, resultFanfare},    {"menu_music", 0.45, 16.0, true, renderMenuMusic},
    };
    return RECIPES;
}

Signal renderSound(const SoundRecipe& recipe) {
    Signal signal = recipe.render();
    normalisePeak(signal, 0.9);
    softClip(signal);
    if (!recipe.loop) {
        // A tail over the last 15 % lets ringing sounds die away instead of stopping dead.
        fadeEdges(signal, 0.0005, 0.15 * timeOf(signal.size()));
    }
    normalisePeak(signal, recipe.peak);
    return signal;
}

} // namespace soundgen
