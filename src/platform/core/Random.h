#pragma once

#include <cstdint>

#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// A seedable stream of random numbers (a 32-bit permuted congruential generator). The same seed
// gives the same numbers on every platform and compiler: nothing here goes through the
// standard library's distributions, whose results are implementation-defined.
class RandomSource {
public:
    // The stream the game uses unless told otherwise.
    static constexpr std::uint64_t DEFAULT_STREAM = 721347520444481703ULL;

    // The default stream seeded with 0.
    RandomSource() { Seed(0); }
    // A stream seeded with `seed`; different `stream` values give unrelated sequences.
    explicit RandomSource(std::uint32_t seed, std::uint64_t stream = DEFAULT_STREAM) { Seed(seed, stream); }

    // Restart from `seed` on the given stream.
    void Seed(std::uint32_t seed, std::uint64_t stream = DEFAULT_STREAM);
    // The next raw 32 bits.
    std::uint32_t Next();

    // An integer in [min, max), the upper bound excluded; min itself when max <= min.
    int Range(int min, int max);
    // A float between min and max, both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();

    // A point inside or on the sphere of radius 1.
    Vec3 InsideUnitSphere();
    // A point inside or on the circle of radius 1.
    Vec2 InsideUnitCircle();
    // A point on the sphere of radius 1 (a random direction).
    Vec3 OnUnitSphere();
    // A rotation drawn uniformly from all rotations.
    Quat Rotation();

private:
    // Generator state, and the odd increment that selects the stream
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

// The game's process-wide random stream.
class Random {
public:
    // Restart the shared stream from `seed`.
    static void Seed(std::uint32_t seed) { Source().Seed(seed); }
    // An integer in [min, max), the upper bound excluded; min itself when max <= min, so
    // Range(0, 0) is 0.
    static int Range(int min, int max) { return Source().Range(min, max); }
    // A float between min and max, both ends included.
    static float Range(float min, float max) { return Source().Range(min, max); }
    // A float in [0, 1], both ends included.
    static float Value() { return Source().Value(); }
    // A point inside or on the sphere of radius 1.
    static Vec3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    // A point inside or on the circle of radius 1.
    static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    // A random direction.
    static Vec3 OnUnitSphere() { return Source().OnUnitSphere(); }
    // A uniformly random rotation.
    static Quat Rotation() { return Source().Rotation(); }

    // The shared stream itself, for code that takes a RandomSource.
    static RandomSource& Source();
};

} // namespace engine
