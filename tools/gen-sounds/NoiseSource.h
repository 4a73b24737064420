#pragma once

#include <cstdint>

namespace soundgen {

// White noise from a seeded xorshift64* generator: the same seed gives the same samples on
// every machine, unlike the standard distributions whose algorithms are left open.
class NoiseSource {
public:
    // A source seeded with `seed` (0 is replaced, since xorshift would stay at 0).
    explicit NoiseSource(std::uint64_t seed) : state(seed == 0 ? 0x9E3779B97F4A7C15ULL : seed) {}

    // Next sample, uniform in [-1, 1).
    double next() { return nextUnit() * 2.0 - 1.0; }

    // Next value, uniform in [0, 1).
    double nextUnit() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const std::uint64_t mixed = state * 0x2545F4914F6CDD1DULL;
        return static_cast<double>(mixed >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    // Generator state, never 0
    std::uint64_t state;
};

} // namespace soundgen
