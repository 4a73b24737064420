// Sprites made in code: packed into the shared atlas without overlapping, kept where they are
// when the atlas grows, and drawn from it keeping their shape.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSpriteRenderer.h"

using namespace engine;

namespace {

std::vector<uint8_t> Filled(int width, int height, uint8_t value) {
    return std::vector<uint8_t>(size_t(width) * size_t(height) * 4, value);
}

// The atlas pixel under a point of a sprite given as fractions of it.
uint8_t AtlasByte(const Sprite& sprite, float fx, float fy) {
    const UiSpriteAtlas& atlas = UiSpriteAtlas::Shared();
    const UiUvRect uv = sprite.Uv();
    const int x = int((uv.min.x + (uv.max.x - uv.min.x) * fx) * float(atlas.Width()));
    const int y = int((uv.min.y + (uv.max.y - uv.min.y) * fy) * float(atlas.Height()));
    return atlas.Pixels()[(size_t(y) * size_t(atlas.Width()) + size_t(x)) * 4];
}

TEST(Sprite, SpritesKeepTheirPixelsAsTheAtlasFillsAndGrows) {
    const auto first = Sprite::Create("first", 300, 200, Filled(300, 200, 11));
    ASSERT_TRUE(first);
    const uint32_t version = UiSpriteAtlas::Shared().Version();
    std::vector<std::shared_ptr<const Sprite>> more;
    // Enough to need several shelves and a taller atlas.
    for (int i = 0; i < 12; ++i) {
        more.push_back(Sprite::Create("more", 250, 250, Filled(250, 250, uint8_t(20 + i))));
        ASSERT_TRUE(more.back());
    }
    EXPECT_GT(UiSpriteAtlas::Shared().Version(), version);
    EXPECT_GE(UiSpriteAtlas::Shared().Height(), 1024);
    EXPECT_EQ(AtlasByte(*first, 0.5f, 0.5f), 11);
    EXPECT_EQ(AtlasByte(*first, 0.01f, 0.01f), 11);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(AtlasByte(*more[size_t(i)], 0.5f, 0.5f), 20 + i);
        EXPECT_EQ(AtlasByte(*more[size_t(i)], 0.99f, 0.99f), 20 + i);
    }
    EXPECT_FLOAT_EQ(first->Aspect(), 1.5f);
}

TEST(Sprite, ABadSizeOrNoRoomGivesNoSprite) {
    EXPECT_FALSE(Sprite::Create("short", 10, 10, Filled(10, 9, 0)));
    EXPECT_FALSE(Sprite::Create("empty", 0, 10, {}));
    EXPECT_FALSE(Sprite::Create("too wide", UiSpriteAtlas::WIDTH, 10, Filled(UiSpriteAtlas::WIDTH, 10, 0)));
}

class SpriteDrawTest : public ui_test::UiFixture {};

TEST_F(SpriteDrawTest, ASpriteIsDrawnFromTheSpriteAtlasInItsOwnShape) {
    const auto sprite = Sprite::Create("wide", 200, 100, Filled(200, 100, 255));
    ASSERT_TRUE(sprite);
    RectTransform* rect = UiFactory::CreateRect("Picture", root, {0, 0}, {400, 400});
    auto* renderer = rect->GetGameObject()->AddComponent<UiSpriteRenderer>();
    renderer->sprite = sprite;
    Step();
    const UiDrawList& list = Layer().DrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].kind, UiDrawKind::Texture);
    EXPECT_EQ(list.batches[0].texture, SpriteAtlasTexture);
    ASSERT_EQ(list.vertices.size(), 4u);
    // 400 x 400 canvas units at a scale of 0.5: a 200 x 100 pixel quad, centred.
    const Vec2 size = list.vertices[2].position - list.vertices[0].position;
    EXPECT_NEAR(size.x, 200.0f, 0.01f);
    EXPECT_NEAR(size.y, 100.0f, 0.01f);
    EXPECT_TRUE(ui_test::Near(list.vertices[0].uv, {sprite->Uv().min.x, sprite->Uv().max.y}));

    renderer->preserveAspect = false;
    Step();
    const Vec2 stretched = Layer().DrawList().vertices[2].position - Layer().DrawList().vertices[0].position;
    EXPECT_NEAR(stretched.y, 200.0f, 0.01f);

    // Nothing to draw without a sprite.
    renderer->sprite = nullptr;
    Step();
    EXPECT_TRUE(Layer().DrawList().batches.empty());
}

} // namespace
