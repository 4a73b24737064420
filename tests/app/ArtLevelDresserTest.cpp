// The game scene dresses the run's level in its theme's look, scenery or not.

#include <gtest/gtest.h>

#include <string>

#include "app/ArtThemes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "run/RunFixture.h"
#include "track/road/GroupPath.h"

namespace {

// Each theme runs as a separate test with its own fixture object.
class ArtLevelDresserTest : public run_test::RunFixture,
                            public ::testing::WithParamInterface<EnvironmentTheme> {};

// A level without any scenery: only its theme says how it looks.
std::string BareLevel(EnvironmentTheme theme) {
    // The raw string is interrupted so that the theme's name lands between the JSON quotes. Two
    // road parts let the test notice when only the first one is dressed.
    return R"({ "format": 1, "snakeLength": 2, "theme": ")" + std::string(EnvironmentThemeName(theme)) +
           R"(", "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 80]] } },
                            { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 80]] } } ] })";
}

TEST_P(ArtLevelDresserTest, TheRunsLevelTakesItsThemesSkyFogAndRoadsFromItsFirstFrame) {
    const EnvironmentTheme theme = GetParam();
    Gameplay& game = StartRun(BareLevel(theme));
    ASSERT_NE(game.Level(), nullptr);
    // Expected colours come from the look table itself, so a changed palette needs no edit here.
    const ArtThemeLook& look = ArtThemes::Look(theme);
    const engine::RenderSettings& settings = engine::RenderSettings::Get();
    EXPECT_EQ(settings.skyHorizonColor, look.skyHorizon);
    EXPECT_EQ(settings.skyTopColor, look.skyTop);
    // The fog has to match the sky's horizon colour, not a colour of its own.
    EXPECT_EQ(settings.fogColor, look.skyHorizon);
    EXPECT_EQ(settings.ambientLight, look.ambient);
    const auto roads = game.Level()->GetGameObject()->GetComponentsInChildren<RoadCreator::GroupPath>(true);
    // Without this check an empty list would skip the loop and pass.
    ASSERT_EQ(roads.size(), 2u);
    for (const RoadCreator::GroupPath* road : roads) {
        const auto* renderer = road->GetComponent<engine::MeshRenderer>();
        // Slots 0 and 1 are RoadMesh::SURFACE and WALLS; slot 2 draws only degenerate triangles,
        // so its colour is not compared.
        EXPECT_EQ(renderer->SharedMaterial(0)->color, look.roadSurface);
        EXPECT_EQ(renderer->SharedMaterial(1)->color, look.roadWall);
    }
}

// The themes are listed by hand: a new one is covered only once it is added here.
INSTANTIATE_TEST_SUITE_P(Themes, ArtLevelDresserTest,
                         ::testing::Values(EnvironmentTheme::BlueCity, EnvironmentTheme::Abstract,
                                           EnvironmentTheme::Water),
                         [](const ::testing::TestParamInfo<EnvironmentTheme>& info) {
                             // Becomes the test name's suffix, so it must be unique and hold only
                             // letters, digits or underscores.
                             return std::string(EnvironmentThemeName(info.param));
                         });

} // namespace
