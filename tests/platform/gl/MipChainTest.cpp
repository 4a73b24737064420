// Mipmap levels made on the CPU for the interface atlases.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl/MipChain.h"

using engine::MipChain;

namespace {

// Each level halves both sides, rounding down but stopping at one: 3 gives 1, and 8 x 2 goes 4 x
// 1, 2 x 1, 1 x 1. The full image is not a level, so a 1 x 1 image yields none.
TEST(MipChain, HalvesEachSideDownToOneTexel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {2, 8, {{1, 4}, {1, 2}, {1, 1}}},
        {3, 3, {{1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const MipChain chain =
            MipChain::Build(std::vector<uint8_t>(size_t(c.width * c.height), 0), c.width, c.height, 1);
        // Fatal on a mismatch, because the loop below indexes Levels() by the expected count.
        ASSERT_EQ(c.sizes.size(), chain.Levels().size());
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const MipChain::Level& level = chain.Levels()[i];
            EXPECT_EQ(c.sizes[i], std::make_pair(level.width, level.height));
            EXPECT_EQ(size_t(level.width * level.height), level.pixels.size());
        }
    }
    // The font atlas's shape: ten levels under 1024 x 512.
    const MipChain font = MipChain::Build(std::vector<uint8_t>(1024 * 512), 1024, 512, 1);
    // 1024 takes ten halvings to reach 1; the height gets there one level earlier and stays at 1.
    ASSERT_EQ(10u, font.Levels().size());
    EXPECT_EQ(512, font.Levels()[0].width);
    EXPECT_EQ(1, font.Levels()[9].width);
}

TEST(MipChain, CoverageIsTheRoundedMeanOfEachBlock) {
    // 4 x 2: two blocks side by side; rows from the top.
    const std::vector<uint8_t> image = {0,   255, 10, 11, //
                                        255, 255, 12, 13};
    const MipChain chain = MipChain::Build(image, 4, 2, 1);
    ASSERT_EQ(2u, chain.Levels().size());
    // Halves round up, so 11.5 becomes 12.
    EXPECT_EQ((std::vector<uint8_t>{191, 12}), chain.Levels()[0].pixels); // 765 / 4 = 191.25; 46 / 4 = 11.5
    // The one row is read twice to fill the block: 406 / 4 = 101.5, so 102. It is built from the
    // rounded level above; the eight original bytes would give 811 / 8, so 101.
    EXPECT_EQ((std::vector<uint8_t>{102}), chain.Levels()[1].pixels);     // 191 and 12, each twice
}

TEST(MipChain, ColourIsWeightedByCoverageSoTransparentTexelsDoNotDarkenEdges) {
    struct Case {
        const char* name;
        std::vector<uint8_t> block; // 2 x 2 RGBA
        std::vector<uint8_t> expected;
    };
    // Alpha is the plain mean, 255 / 4 = 64 in the first case. Colour is the sum of colour times
    // alpha over the sum of alpha: 200 * 510 / 680 = 150 in the third. With no alpha at all that
    // would divide by zero, hence the plain mean, 80 / 4 = 20.
    const Case cases[] = {
        {"an opaque red texel among transparent black ones stays red",
         {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {255, 0, 0, 64}},
        {"opaque texels mix their colours",
         {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255},
         {128, 0, 128, 255}},
        {"half coverage counts half",
         {200, 200, 200, 255, 0, 0, 0, 85, 200, 200, 200, 255, 0, 0, 0, 85},
         {150, 150, 150, 170}},
        {"nothing covered keeps the plain mean",
         {40, 80, 120, 0, 40, 80, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {20, 40, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MipChain chain = MipChain::Build(c.block, 2, 2, 4);
        ASSERT_EQ(1u, chain.Levels().size());
        EXPECT_EQ(c.expected, chain.Levels()[0].pixels);
    }
}

TEST(MipChain, RefusesWhatItCannotRead) {
    EXPECT_TRUE(MipChain::Build(std::vector<uint8_t>(15), 2, 2, 4).Empty()); // one byte short
    // Twelve bytes do fit 2 x 2 x 3, so it is the channel count that is refused here.
    EXPECT_TRUE(MipChain::Build(std::vector<uint8_t>(12), 2, 2, 3).Empty()); // RGB is not used
    EXPECT_TRUE(MipChain::Build({}, 0, 4, 1).Empty());
}

} // namespace
