/*
 * Lays out text with the shared font and measures the resulting glyph quads against the block size
 * the label reports. The tests change the label's public fields directly and ask for the glyphs
 * again, so a layout kept from an earlier call must not be returned once a field differs. Expected
 * values are relative to the block, with some slack, because the ink does not fill the line boxes
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextMesh.h"
#include "support/EngineFixture.h"

using engine::FontAtlas;
using engine::GlyphQuad;
using engine::TextAlign;
using engine::TextMesh;
using engine::Vec2;

namespace {

struct Box2 {
    // Starts inside out, so the first quad replaces both corners; without quads, min stays above
    // max.
    Vec2 min{1e9f, 1e9f};
    Vec2 max{-1e9f, -1e9f};
};

Box2 Extent(const std::vector<GlyphQuad>& quads) {
    Box2 b;
    for (const GlyphQuad& q : quads) {
        b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
        b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
    }
    return b;
}

class TextMeshTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping leaves SetUp before label is set; the test body is then not run, so it never
        // meets the null pointer.
        if (!FontAtlas::Shared().Valid()) GTEST_SKIP() << "the game's font is not installed";
        label = Make("label")->AddComponent<TextMesh>();
        label->text = "X12";
    }
    const FontAtlas& font() const { return FontAtlas::Shared(); }
    TextMesh* label = nullptr;
};

TEST_F(TextMeshTest, MiddlePivotCentresTheBlockOnTheOrigin) {
    const Box2 b = Extent(label->Glyphs(font()));
    const Vec2 block = label->BlockSize(font());
    // Guards the checks below, which would say little about a block of no width.
    EXPECT_GT(block.x, 0.5f);
    // Glyph ink sits inside the block, left and right about evenly around the origin.
    EXPECT_NEAR(0.0f, (b.min.x + b.max.x) * 0.5f, block.x * 0.1f);
    EXPECT_GT(b.min.y, -block.y * 0.5f - 1e-4f);
    EXPECT_LT(b.max.y, block.y * 0.5f + 1e-4f);
}

struct PivotCase {
    Vec2 pivot;
    TextAlign align;
};

class TextMeshPivot : public TextMeshTest, public testing::WithParamInterface<PivotCase> {};

// Wherever the pivot is and however lines align, the block's pivot point ends on the origin:
// the block spans [-pivot.x, 1 - pivot.x] × [-pivot.y, 1 - pivot.y] of its size.
TEST_P(TextMeshPivot, PivotPointLandsOnTheOrigin) {
    label->text = "LEVEL\nX2";
    // With pivot (1, 1), for example, the block must reach from minus its full size up to 0 on
    // both axes.
    label->pivot = GetParam().pivot;
    label->alignment = GetParam().align;
    const Vec2 block = label->BlockSize(font());
    const Box2 b = Extent(label->Glyphs(font()));
    const float slack = block.y * 0.3f; // ink sits a little inside the line boxes
    // One-sided, since ink may begin inside the block but may stick out by no more than 0.05.
    EXPECT_GE(b.min.x, -GetParam().pivot.x * block.x - 0.05f);
    EXPECT_LE(b.max.x, (1 - GetParam().pivot.x) * block.x + 0.05f);
    EXPECT_NEAR(-GetParam().pivot.y * block.y, b.min.y, slack);
    EXPECT_NEAR((1 - GetParam().pivot.y) * block.y, b.max.y, slack);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMeshPivot,
                         testing::Values(PivotCase{{0, 0}, TextAlign::Left},
                                         PivotCase{{1, 1}, TextAlign::Right},
                                         PivotCase{{0.5f, 0}, TextAlign::Center},
                                         PivotCase{{0, 1}, TextAlign::Center}));

TEST_F(TextMeshTest, SizeScalesTheGlyphsAndChangesLayOutAgain) {
    const Box2 small = Extent(label->Glyphs(font()));
    label->characterSize = 2.0f;
    const Box2 big = Extent(label->Glyphs(font()));
    EXPECT_NEAR(2.0f * (small.max.x - small.min.x), big.max.x - big.min.x, 1e-3f);
    // Taken as a number before the text changes; "X1234" has two characters more than "X12", and
    // each adds one quad.
    const size_t glyphs = label->Glyphs(font()).size();
    label->text = "X1234";
    EXPECT_EQ(glyphs + 2, label->Glyphs(font()).size());
    label->text = "";
    EXPECT_TRUE(label->Glyphs(font()).empty());
}

} // namespace
