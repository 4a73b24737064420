// The baked font: measurements that scale and add up, wrapping, alignment of the quads, and
// the characters beyond ASCII that the game's texts use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/render/FontAtlas.h"

using namespace engine;

namespace {

const FontAtlas& Font() { return FontAtlas::Shared(); }

std::vector<GlyphQuad> Quads(std::string_view text, TextAlign align = TextAlign::Left, float maxWidth = 0) {
    std::vector<GlyphQuad> out;
    Font().Layout(text, 100, align, out, maxWidth);
    return out;
}

TEST(FontAtlasTest, BakesTheFontIntoTheAtlas) {
    ASSERT_TRUE(Font().Valid());
    EXPECT_EQ(Font().Pixels().size(), size_t(Font().Width()) * size_t(Font().Height()));
    EXPECT_EQ(Font().Version(), 1u);
    const auto lit =
        std::count_if(Font().Pixels().begin(), Font().Pixels().end(), [](uint8_t p) { return p > 128; });
    EXPECT_GT(lit, 10000);
}

TEST(FontAtlasTest, NoGlyphHasANeighbourCloseEnoughToBleedIntoItsSmallerMipmaps) {
    // Menu text is drawn at about a quarter of the baked size, from the second mipmap level,
    // where each texel averages four atlas pixels a side and bilinear filtering reaches half
    // a texel further: any other glyph's ink within six pixels of a glyph's box shows as a
    // thin stroke beside it (the bar '|' beside a 'y' did).
    constexpr int CLEARANCE = 6;
    const int width = Font().Width(), height = Font().Height();
    const std::vector<uint8_t>& pixels = Font().Pixels();
    std::string characters;
    for (char c = '!'; c <= '~'; ++c) characters += c;
    characters += "\xC3\xA9\xC3\xB6\xC3\x9F\xC3\x85";
    for (const GlyphQuad& q : Quads(characters)) {
        const int x0 = int(std::lround(q.uvMin.x * float(width))),
                  x1 = int(std::lround(q.uvMax.x * float(width)));
        const int y0 = int(std::lround(q.uvMin.y * float(height))),
                  y1 = int(std::lround(q.uvMax.y * float(height)));
        int inkNearby = 0;
        for (int y = std::max(0, y0 - CLEARANCE); y < std::min(height, y1 + CLEARANCE); ++y)
            for (int x = std::max(0, x0 - CLEARANCE); x < std::min(width, x1 + CLEARANCE); ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                inkNearby += !inside && pixels[size_t(y) * size_t(width) + size_t(x)] > 0;
            }
        EXPECT_EQ(inkNearby, 0) << "the glyph at atlas pixel " << x0 << "," << y0;
    }
}

TEST(FontAtlasTest, MeasurementsScaleWithSizeAndFollowTheGlyphs) {
    const Vec2 one = Font().Measure("LEVEL 12", 50);
    const Vec2 two = Font().Measure("LEVEL 12", 100);
    EXPECT_NEAR(two.x, one.x * 2, 1e-3f);
    EXPECT_NEAR(two.y, one.y * 2, 1e-3f);
    EXPECT_FLOAT_EQ(two.y, Font().LineHeight(100));
    // Wide letters are wider than narrow ones; a bold W is close to one em.
    EXPECT_GT(Font().Measure("WWW", 100).x, 2 * Font().Measure("iii", 100).x);
    EXPECT_GT(Font().Measure("W", 100).x, 80.0f);
    EXPECT_LT(Font().Measure("W", 100).x, 120.0f);
    // Lines stack; the widest decides the width.
    const Vec2 lines = Font().Measure("GEMS\nX5", 100);
    EXPECT_FLOAT_EQ(lines.y, 2 * Font().LineHeight(100));
    EXPECT_FLOAT_EQ(lines.x, Font().Measure("GEMS", 100).x);
    EXPECT_EQ(Font().Measure("", 100), Vec2());
}

TEST(FontAtlasTest, WrapsAtSpacesToFitTheWidth) {
    const std::string text = "Click on the heart!";
    const float width = Font().Measure("Click on the", 100).x + 1;
    const Vec2 wrapped = Font().Measure(text, 100, width);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * Font().LineHeight(100));
    EXPECT_LE(wrapped.x, width);
    // A word longer than the line overflows instead of being cut.
    const Vec2 word = Font().Measure("CONGRATULATIONS", 100, 50);
    EXPECT_FLOAT_EQ(word.y, Font().LineHeight(100));
    EXPECT_EQ(Quads("a b c", TextAlign::Left, 1).size(), 3u);
}

TEST(FontAtlasTest, QuadsFollowTheAlignmentAndCentreTheBlock) {
    const auto left = Quads("x5", TextAlign::Left);
    const auto centre = Quads("x5", TextAlign::Center);
    const auto right = Quads("x5", TextAlign::Right);
    ASSERT_EQ(left.size(), 2u); // spaces make no quad
    const float width = Font().Measure("x5", 100).x;
    EXPECT_NEAR(centre[0].min.x, left[0].min.x - width / 2, 1e-3f);
    EXPECT_NEAR(right[1].max.x, left[1].max.x - width, 1e-3f);
    EXPECT_GE(left[0].min.x, 0.0f);
    // The capitals of one line sit around the vertical middle.
    const auto caps = Quads("H");
    EXPECT_NEAR(caps[0].min.y + caps[0].max.y, 0.0f, 10.0f);
    // A second line goes below the first, and the block stays centred.
    const auto two = Quads("H\nH");
    EXPECT_NEAR(two[0].min.y - two[1].min.y, Font().LineHeight(100), 1e-3f);
    EXPECT_NEAR(two[0].max.y + two[1].min.y, 0.0f, 10.0f);
}

TEST(FontAtlasTest, SymbolsHaveTheirOwnGlyphsAndBrokenTextShowsQuestionMarks) {
    const GlyphQuad question = Quads("?")[0];
    for (const char* symbol : {"\u00d7", "\u00b0", "\u2026", "\u2605"}) {
        SCOPED_TRACE(symbol);
        const auto q = Quads(symbol);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NE(q[0].uvMin, question.uvMin);
    }
    for (const char* broken : {"\xff", "\xe2\x80", "\xc3("}) {
        SCOPED_TRACE(broken);
        const auto q = Quads(broken);
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q[0].uvMin, question.uvMin);
    }
}

TEST(FontAtlasTest, AMissingFontFileGivesAnEmptyAtlasThatStillWorks) {
    LogCapture log(LogCapture::Stderr::Mute);
    const FontAtlas missing("/no/such/font.ttf");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font not found: /no/such/font.ttf"));
    EXPECT_FALSE(missing.Valid());
    EXPECT_EQ(missing.Measure("ABC", 100), Vec2());
    std::vector<GlyphQuad> out;
    missing.Layout("ABC", 100, TextAlign::Center, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
