/*
 * Checks how weights become a table of repeated indices and how draws spread over that table. The
 * table itself is compared first, then the shares of many draws from a private seeded source, then
 * draws from the engine's shared stream. The last table entry is out of reach of a draw, so the
 * expected shares come from the table without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "foundation/RandomPercent.h"
#include "platform/core/Random.h"

namespace {

TEST(RandomPercentTest, WeightsExpandToRepeatedIndices) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> data;
    };
    // A weight of 3 at index 2 gives three 2s, while zero and negative weights give no entry: {0,
    // -2, 2} leaves {2, 2}.
    const Case cases[] = {
        {{1, 0, 3}, {0, 2, 2, 2}},
        {{2, 1}, {0, 0, 1}},
        {{0, -2, 2}, {2, 2}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomPercent(c.weights).Data(), c.data) << ::testing::PrintToString(c.weights);
}

// Draws many times from a fixed seed; the share of each index against what the draw over all
// entries but the last gives.
TEST(RandomPercentTest, TheLastEntryIsNeverDrawn) {
    struct Case {
        std::vector<int> weights;
        std::map<int, double> shares;
    };
    // {1, 0, 3} expands to {0, 2, 2, 2}; without its last entry {0, 2, 2} is left, hence 1/3 and
    // 2/3.
    const Case cases[] = {
        {{1, 0, 3}, {{0, 1.0 / 3}, {2, 2.0 / 3}}},
        {{2, 1}, {{0, 1.0}}},
        {{0, 1}, {{1, 1.0}}}, // one entry: the empty draw range yields it every time
        {{1, 1, 1, 1}, {{0, 1.0 / 3}, {1, 1.0 / 3}, {2, 1.0 / 3}}},
    };
    constexpr int DRAWS = 6000;
    for (const Case& c : cases) {
        engine::RandomSource source(2024);
        const RandomPercent picker(c.weights);
        std::map<int, int> counts;
        for (int i = 0; i < DRAWS; ++i) ++counts[picker.RandomValue(source)];

        for (const auto& [index, count] : counts)
            EXPECT_TRUE(c.shares.contains(index)) << "index " << index << " drawn " << count << " times";
        // An index that was not drawn reads as 0 through operator[], so a missing index fails here
        // too.
        for (const auto& [index, share] : c.shares)
            EXPECT_NEAR(double(counts[index]) / DRAWS, share, 0.03) << "index " << index;
    }
}

TEST(RandomPercentTest, SharedStreamIsUsedByDefault) {
    const RandomPercent picker{1, 0, 3};
    engine::Random::Seed(7);
    std::vector<int> first;
    first.reserve(20);
    for (int i = 0; i < 20; ++i) first.push_back(picker.RandomValue());
    engine::Random::Seed(7);
    std::vector<int> second;
    second.reserve(20);
    for (int i = 0; i < 20; ++i) second.push_back(picker.RandomValue());

    EXPECT_EQ(first, second);
    // Equal runs alone would also pass for a picker stuck on 2; a 0 among the draws rules that
    // out.
    EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
}

TEST(RandomPercentTest, NoPositiveWeightRaisesInsteadOfReadingPastTheEnd) {
    const RandomPercent picker{0, -1};
    EXPECT_THROW(picker.RandomValue(), std::out_of_range);
}

} // namespace
