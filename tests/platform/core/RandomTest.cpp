/*
 * Checks a seeded random source by drawing many values and testing their bounds, coverage and
 * averages. The seeds are fixed, so a run repeats the same draws and a statistical tolerance
 * either holds on each run or fails on each run. The integer and float ranges, the unit value and
 * the geometric helpers are tested on local sources, while the static API is reseeded before use
 * because its state is shared. One test pins raw outputs, so a change to the generator shows even
 * when the spread stays even.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace engine {
namespace {

// The tolerances below are sized for this many draws; lowering it makes chance deviations larger
// and can fail a sound generator.
constexpr int DRAWS = 20000;

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(RandomRange, EmptyOrReversedRangeGivesMin) {
    struct Case {
        int min, max;
    };
    RandomSource random(7);
    // A reversed pair gives its first number, not the smaller one: {5, 3} gives 5. The last pair
    // also catches a signed max - min, which would overflow.
    for (const Case c : {Case{0, 0}, Case{5, 3}, Case{5, 5}, Case{-3, -3}, Case{INT_MAX, INT_MIN}})
        EXPECT_EQ(random.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
    Random::Seed(1);
    EXPECT_EQ(Random::Range(0, 0), 0);
}

TEST(RandomRange, NeverDrawsTheUpperBoundAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
    };
    RandomSource random(11);
    for (const Case c : {Case{0, 1}, Case{0, 2}, Case{-2, 3}, Case{10, 17}}) {
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The draws are already known to lie in range, so a full count means no value was missed:
        // {-2, 3} must yield the five values -2 to 2.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(RandomRange, FullIntSpanDoesNotOverflow) {
    RandomSource random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit a signed int, so the width has to be worked out
        // unsigned.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, IsNotBiasedTowardsLowValues) {
    // Three buckets of a span that does not divide 2^32: a plain modulo would still pass, but a
    // broken rejection or a shift error shows as a lopsided count.
    RandomSource random(5);
    int counts[3] = {};
    for (int i = 0; i < 3 * DRAWS; ++i) ++counts[random.Range(0, 3)];
    // About 20000 are expected per bucket and 1000 either way is allowed, over eight standard
    // deviations for a fair draw.
    for (const int count : counts) EXPECT_NEAR(count, DRAWS, DRAWS / 20);
}

TEST(RandomRange, FloatRangeStaysWithinBothEnds) {
    RandomSource random(9);
    struct Case {
        float min, max;
    };
    // Unlike the integer version, a reversed float pair is not pinned to its first number: {2, 1}
    // may give anything from 1 to 2, so the bounds are sorted first. The upper end itself is
    // allowed.
    for (const Case c : {Case{0.1f, 0.7f}, Case{-5.0f, 5.0f}, Case{2.0f, 1.0f}, Case{3.0f, 3.0f}}) {
        const float low = std::fmin(c.min, c.max);
        const float high = std::fmax(c.min, c.max);
        for (int i = 0; i < DRAWS; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomValue, CoversZeroToOne) {
    RandomSource random(13);
    // Each extreme starts at the opposite end, so the first draws pull it in.
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::fmin(low, value);
        high = std::fmax(high, value);
        sum += value;
    }
    // Around 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.01);
}

TEST(RandomSeed, SameSeedSameSequenceOtherSeedOtherSequence) {
    // The source is taken by reference, so drawing advances the caller's stream by 32 values.
    const auto draw = [](RandomSource& random) {
        std::vector<int> values;
        for (int i = 0; i < 32; ++i) values.push_back(random.Range(0, 1000));
        return values;
    };
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    const std::vector<int> first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));

    Random::Seed(42);
    std::vector<int> shared;
    for (int i = 0; i < 32; ++i) shared.push_back(Random::Range(0, 1000));
    EXPECT_EQ(shared, first) << "the static API is one RandomSource";

    a.Seed(42);
    EXPECT_EQ(draw(a), first) << "reseeding restarts the stream";
}

TEST(RandomSeed, MatchesThePublishedGeneratorOutput) {
    // The generator's reference demo seeds state 42 on stream 54; pinning its first outputs
    // keeps every seed's sequence (and so every generated level) the same on every platform.
    RandomSource random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    // Raw outputs are compared in order, before any mapping to a range.
    for (const std::uint32_t value : expected) EXPECT_EQ(random.Next(), value);
}

// Draw DRAWS unit vectors and check that they average to the centre, as a uniform spread over
// the sphere does (a generator stuck in one octant or hemisphere would not).
template <typename Draw>
void ExpectUnitAndCentred(Draw draw) {
    double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const Vec3 d = draw();
        // A failed ASSERT returns from this helper only, which is why it returns void; the calling
        // test carries on.
        ASSERT_NEAR(Length(d), 1.0f, 1e-5f);
        sumX += d.x;
        sumY += d.y;
        sumZ += d.z;
    }
    // One axis of a uniform direction has a deviation near 0.58, so the mean of 20000 strays by
    // about 0.004; 0.02 leaves room for five times that.
    EXPECT_NEAR(sumX / DRAWS, 0.0, 0.02);
    EXPECT_NEAR(sumY / DRAWS, 0.0, 0.02);
    EXPECT_NEAR(sumZ / DRAWS, 0.0, 0.02);
}

TEST(RandomGeometry, PointsLieInsideTheUnitBall) {
    RandomSource random(17);
    for (int i = 0; i < DRAWS; ++i) {
        ASSERT_LE(Length(random.InsideUnitSphere()), 1.0f);
        const Vec2 p = random.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
}

TEST(RandomGeometry, DirectionsAndRotationsSpreadOverTheSphere) {
    RandomSource random(19);
    ExpectUnitAndCentred([&] { return random.OnUnitSphere(); });
    ExpectUnitAndCentred([&] {
        const Quat q = random.Rotation();
        // This has to be an EXPECT: the lambda returns a Vec3, and a fatal ASSERT needs a void
        // function.
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        return Forward(q);
    });
}

} // namespace
} // namespace engine
