// The game scene dresses the run's level in its theme's look, scenery or not.

#include <gtest/gtest.h>

#include <string>

#include "art/scenery/ArtScenery.h"
#include "art/scenery/ArtSceneryKinds.h"
#include "art/scenery/ArtThemes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/RunHarness.h"
#include "track/GroupPath.h"

namespace {

// Runs a whole level from JSON once for each theme listed at the end, and compares what the scene
// has become with the theme's own look.
class ArtLevelDresserTest : public testing_support::RunHarness,
                            public ::testing::WithParamInterface<EnvironmentTheme> {};

// A level without any scenery: only its theme says how it looks.
std::string BareLevel(EnvironmentTheme theme) {
    return R"({ "format": 1, "snakeLength": 2, "theme": ")" + std::string(EnvironmentThemeName(theme)) +
           R"(", "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 80]] } },
                            { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 80]] } } ] })";
}

TEST_P(ArtLevelDresserTest, TheRunsLevelTakesItsThemesSkyFogAndRoadsFromItsFirstFrame) {
    const EnvironmentTheme theme = GetParam();
    // No frame is stepped between this and the checks, so the look has to be in place once the run
    // has started.
    Gameplay& game = StartRun(BareLevel(theme));
    ASSERT_NE(game.Level(), nullptr);
    const ArtThemeLook& look = ArtThemes::Look(theme);
    const engine::RenderSettings& settings = engine::RenderSettings::Get();
    EXPECT_EQ(settings.skyHorizonColor, look.skyHorizon);
    EXPECT_EQ(settings.skyTopColor, look.skyTop);
    // The fog takes the colour of the horizon, so that what fades out in the distance blends into
    // the sky.
    EXPECT_EQ(settings.fogColor, look.skyHorizon);
    EXPECT_EQ(settings.ambientLight, look.ambient);
    // Passing true finds roads on inactive objects too, so a part that isn't shown yet must be
    // dressed as well.
    const auto roads = game.Level()->GetGameObject()->GetComponentsInChildren<RoadCreator::GroupPath>(true);
    ASSERT_EQ(roads.size(), 2u);
    for (const RoadCreator::GroupPath* road : roads) {
        const auto* renderer = road->GetComponent<engine::MeshRenderer>();
        // The road's materials go by position: 0 is the surface and 1 the wall, and swapping them
        // would swap the colours.
        EXPECT_EQ(renderer->SharedMaterial(0)->color, look.roadSurface);
        EXPECT_EQ(renderer->SharedMaterial(1)->color, look.roadWall);
    }
}

// Four parts, each with a holder of the five scenery kinds.
std::string SceneryLevel(EnvironmentTheme theme) {
    // Lists one entry for each theme, with a comma before all but the first, since JSON allows
    // none at the end. The same list then goes into each part.
    std::string variants;
    for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i)
        variants += (i ? ", " : "") + std::string(R"({ "kind": ")") +
                    ArtSceneryKinds::KindName(static_cast<EnvironmentTheme>(i)) + R"(" })";
    std::string parts;
    for (int i = 0; i < 4; ++i)
        parts += (i ? ", " : "") +
                 std::string(R"({ "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 60]] },
                   "scenery": [ { "themes": [ )") +
                 variants + " ] } ] }";
    return R"({ "format": 1, "snakeLength": 2, "theme": ")" + std::string(EnvironmentThemeName(theme)) +
           R"(", "parts": [ )" + parts + " ] }";
}

TEST_P(ArtLevelDresserTest, EveryPartsSceneryIsLaidOutAtTheSetUpHiddenPartsIncluded) {
    const EnvironmentTheme theme = GetParam();
    Gameplay& game = StartRun(SceneryLevel(theme));
    ASSERT_NE(game.Level(), nullptr);
    // Four parts with five kinds each give twenty pieces. Only the one of the level's theme is
    // laid out in each part, so the two counts add up to four.
    int shown = 0, hidden = 0;
    for (const ArtScenery* s : game.Level()->GetGameObject()->GetComponentsInChildren<ArtScenery>(true)) {
        // Checked both ways: a piece of another theme that was laid out fails just as a missing
        // one of this theme does.
        EXPECT_EQ(s->LaidOut(), s->theme == theme);
        if (!s->LaidOut()) continue;
        (s->GetGameObject()->ActiveInHierarchy() ? shown : hidden) += 1;
    }
    // The level shows the scenery of its first two parts and hides the rest.
    EXPECT_EQ(shown, 2);
    // Hidden pieces must be laid out already, so that showing their part later doesn't have to do
    // that work during the run.
    EXPECT_EQ(hidden, 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, ArtLevelDresserTest,
                         ::testing::Values(EnvironmentTheme::BlueCity, EnvironmentTheme::Abstract,
                                           EnvironmentTheme::Water),
                         [](const ::testing::TestParamInfo<EnvironmentTheme>& info) {
                             // The theme's name becomes part of the test's name, so it must be
                             // unique among the themes listed and free of spaces and punctuation.
                             return std::string(EnvironmentThemeName(info.param));
                         });

} // namespace
