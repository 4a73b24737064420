// The menu front-end's nine characters: the five skins and four looks of their own, each a
// model the snake can be led by, and a picture of it for the interface.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "art/baby/ArtBaby.h"
#include "art/baby/ArtCharacters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/ui/Sprite.h"
#include "skins/SkinModel.h"
#include "support/EngineFixture.h"

namespace {

class ArtCharactersTest : public testing_support::EngineFixture {};

TEST_F(ArtCharactersTest, NineCharactersTheFiveSkinsFirstEachALookOfItsOwn) {
    ArtCharacters::Register();
    EXPECT_EQ(ArtCharacters::ModelName(0), "DefaultModel");
    EXPECT_EQ(ArtCharacters::ModelName(4), "Dress5Model");
    EXPECT_EQ(ArtCharacters::ModelName(5), "Character5Model");
    EXPECT_EQ(ArtCharacters::ModelName(42), "DefaultModel") << "out of range: the first";
    std::set<std::tuple<float, float, float, int>> looks;
    for (int n = 0; n < ArtCharacters::COUNT; ++n) {
        SCOPED_TRACE(n);
        const ArtBabyLook& look = ArtCharacters::LookOf(n);
        looks.insert({look.dress.r, look.dress.g, look.dress.b, int(look.accessory)});
        if (n < 5) continue;
        // The front-end's own looks load by name as the skins do, and carry what babies drive.
        const engine::GameObject* model = engine::Prefabs::Load(ArtCharacters::ModelName(n));
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetComponent<SkinModel>(), nullptr);
    }
    EXPECT_EQ(looks.size(), size_t(ArtCharacters::COUNT)) << "two characters look alike";
}

TEST_F(ArtCharactersTest, EachCharacterHasAPictureOfItsModelOnAClearGround) {
    const auto& sprites = ArtCharacters::Sprites();
    ASSERT_EQ(sprites.size(), size_t(ArtCharacters::COUNT));
    const engine::UiSpriteAtlas& atlas = engine::UiSpriteAtlas::Shared();
    for (int n = 0; n < ArtCharacters::COUNT; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(sprites[size_t(n)]);
        EXPECT_EQ(sprites[size_t(n)]->Width(), ArtCharacters::SPRITE_SIZE);
        // The corners are clear, the middle (the dress) is the character's own colour.
        const engine::UiUvRect uv = sprites[size_t(n)]->Uv();
        const auto alpha = [&](float fx, float fy) {
            const int x = int((uv.min.x + (uv.max.x - uv.min.x) * fx) * float(atlas.Width()));
            const int y = int((uv.min.y + (uv.max.y - uv.min.y) * fy) * float(atlas.Height()));
            return atlas.Pixels()[(size_t(y) * size_t(atlas.Width()) + size_t(x)) * 4 + 3];
        };
        EXPECT_EQ(alpha(0.02f, 0.02f), 0);
        EXPECT_EQ(alpha(0.98f, 0.98f), 0);
        EXPECT_EQ(alpha(0.5f, 0.55f), 255);
    }
    // Made once: asked again, the same pictures.
    EXPECT_EQ(ArtCharacters::Sprites()[3], sprites[3]);
}

} // namespace
