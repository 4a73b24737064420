// The scenery kinds of the level files: one variant per theme, laid out only for the
// level's theme, beside the roads and never on them, sharing its meshes, the same skyline
// for the same seed, and the level dressed in the theme's sky, fog and road tint.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/scenery/ArtScenery.h"
#include "art/scenery/ArtSceneryKinds.h"
#include "art/scenery/ArtSceneryMeshes.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"
#include "track/EnvironmentPart.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"
#include "track/LevelPart.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Loads small two-part levels written as JSON text, runs the engine for some frames and reads back
// what the scenery components placed. LevelText writes the text, Load turns it into a live level
// with Init already called, and Step gives the scenery its turn to lay itself out; most checks
// then walk the children of a scenery's "Placed" object. The order matters: no scenery lays out
// until the level's Init has run and a frame has followed. The kinds sit in a registry outside the
// fixture, so it is reset around each test.
constexpr EnvironmentTheme ALL_THEMES[] = {EnvironmentTheme::BlueCity, EnvironmentTheme::PurpleCity,
                                           EnvironmentTheme::Abstract, EnvironmentTheme::ConeAbstract,
                                           EnvironmentTheme::Water};

// Two road stretches with a bend, each with a holder of the five scenery kinds.
std::string LevelText(EnvironmentTheme theme, const std::string& sceneryFields = "") {
    // One variant per theme goes into every holder, and the extra fields go into all of them
    // alike, so a seed given here counts whichever theme the level has.
    std::string variants;
    for (const EnvironmentTheme t : ALL_THEMES) {
        variants += variants.empty() ? "" : ", ";
        variants += R"({ "kind": ")" + ArtSceneryKinds::KindName(t) + R"(")" +
                    (sceneryFields.empty() ? "" : R"(, "fields": {)" + sceneryFields + "}") + " }";
    }
    // Both parts get this same text, so a level has ten sceneries, of which two are of its own
    // theme.
    const std::string scenery = R"("scenery": [ { "themes": [ )" + variants + " ] } ]";
    return R"({ "format": 1, "snakeLength": 1, "theme": ")" + std::string(EnvironmentThemeName(theme)) +
           R"(", "parts": [
             { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 80], [40, 0, 160]] }, )" +
           scenery + R"( },
             { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 120]] }, )" +
           scenery + R"( } ] })";
}

class ArtSceneryTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reset has to come before Register, or it would undo the registration the level texts
        // rely on.
        LevelKinds::Reset();
        ArtSceneryKinds::Register();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        LevelKinds::Reset();
    }

    // A live copy of the level, initialised as the run does, before its first frame.
    Level* Load(const std::string& text) {
        std::string error;
        // What the loader returns serves as a template only: Instantiate copies it, and the copy
        // is what the tests run.
        const auto made = LevelLoader::FromText(text, "test", "Level", error);
        EXPECT_TRUE(made) << error;
        // EXPECT_TRUE records the failure but goes on, and ASSERT cannot be used in a function
        // that returns a value; hence the null, for the caller to check.
        if (!made) return nullptr;
        auto* level = engine::Instantiate(*made)->GetComponent<Level>();
        level->Init();
        return level;
    }
    static std::vector<ArtScenery*> Sceneries(const Level& level) {
        // The list is not filtered by theme, so callers tell the variants apart by their theme or
        // by LaidOut.
        return level.GetGameObject()->GetComponentsInChildren<ArtScenery>(true);
    }
    // The laid-out pieces of one scenery (its ground tiles left out).
    static std::vector<GameObject*> Pieces(const ArtScenery& scenery) {
        std::vector<GameObject*> out;
        // A scenery that has not laid out may have no such child; the result is then empty, not an
        // error.
        const GameObject* placed = scenery.GetGameObject()->FindChild("Placed", false);
        if (!placed) return out;
        const GameObject* tile = scenery.ground.Get();
        for (size_t i = 0; i < placed->ChildCount(); ++i) {
            GameObject* child = placed->Child(i);
            // Ground tiles are known by carrying the name of the ground prototype. A scenery
            // without ground keeps every child as a piece.
            if (!tile || child->Name() != tile->Name()) out.push_back(child);
        }
        return out;
    }
    static std::vector<Vec3> RoadPoints(const Level& level) {
        std::vector<Vec3> points;
        // 201 samples per part, both ends included: on the straight 120 m part that is one every
        // 0.6 m on average, close enough to stand for the whole road.
        for (const auto& part : level.LevelParts())
            for (int i = 0; i <= 200; ++i) points.push_back(part->GetPointAtTime(float(i) / 200.0f));
        return points;
    }
};

TEST_F(ArtSceneryTest, EachThemeHasAKindInThemeOrderWithHiddenPieces) {
    for (const EnvironmentTheme theme : ALL_THEMES) {
        SCOPED_TRACE(ArtSceneryKinds::KindName(theme));
        const LevelKind* kind = LevelKinds::Find(ArtSceneryKinds::KindName(theme));
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->category, LevelKindCategory::Scenery);
        // The pointer owns the made object for this round of the loop; the scenery and its pieces
        // below are read while it is alive.
        const std::unique_ptr<GameObject> made = kind->make();
        const auto* scenery = dynamic_cast<const ArtScenery*>(made->ComponentAt(0));
        ASSERT_NE(scenery, nullptr);
        EXPECT_EQ(scenery->theme, theme);
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(scenery->pieces.empty());
        for (const auto& piece : scenery->pieces) {
            ASSERT_TRUE(piece);
            EXPECT_FALSE(piece->ActiveInHierarchy()) << "a prototype is never drawn itself";
        }
    }
    // The checks above take the name from KindName on both sides; this literal pins the spelling
    // that level files use.
    EXPECT_EQ(ArtSceneryKinds::KindName(EnvironmentTheme::ConeAbstract), "ConeAbstractScenery");
}

// The fixture already derives from gtest's Test class, so the parameter comes through
// WithParamInterface instead of TestWithParam.
class ArtThemeSceneryTest : public ArtSceneryTest, public ::testing::WithParamInterface<EnvironmentTheme> {};

TEST_P(ArtThemeSceneryTest, OnlyTheLevelsThemeLaysOutOnBothSidesAndOffEveryRoad) {
    const EnvironmentTheme theme = GetParam();
    Level* level = Load(LevelText(theme));
    ASSERT_NE(level, nullptr);
    Step(2);
    // Holds the samples of both parts, so the pieces of one part must also keep off the road of
    // the other.
    const std::vector<Vec3> road = RoadPoints(*level);
    int laidOut = 0;
    for (const ArtScenery* scenery : Sceneries(*level)) {
        if (scenery->theme != theme) {
            EXPECT_FALSE(scenery->LaidOut()) << "a hidden variant costs nothing";
            continue;
        }
        ++laidOut;
        ASSERT_TRUE(scenery->LaidOut());
        const std::vector<GameObject*> pieces = Pieces(*scenery);
        EXPECT_EQ(int(pieces.size()), scenery->PieceCount());
        EXPECT_GE(pieces.size(), 6u);
        const LevelPart* part = scenery->GetComponentInParent<LevelPart>();
        int left = 0, right = 0;
        for (const GameObject* piece : pieces) {
            const Vec3 at = piece->GetTransform().Position();
            // A radius taken off the distance: at scale 10 it is 7.1 m. Half the diagonal of a
            // square is 0.707 of its side, so a square base as wide as the x scale is covered
            // whichever way it is turned.
            const float footprint = piece->GetTransform().LossyScale().x * 0.71f;
            for (const Vec3& q : road)
                ASSERT_GT(std::hypot(at.x - q.x, at.z - q.z) - footprint, LevelPart::WIDTH) << piece->Name();
            // The side is judged from the middle of the part alone: the offset is projected on the
            // road's right there, and a negative result is left. On the bent part that is only a
            // rough split, so the test asks for some on each side, not for equal numbers.
            const Vec3 mid = part->GetPointAtTime(0.5f);
            (Dot(part->GetDirectionAtTime(0.5f) * Vec3::Right(), at - mid) < 0.0f ? left : right) += 1;
        }
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
    }
    EXPECT_EQ(laidOut, 2) << "one variant per part";
}

TEST_P(ArtThemeSceneryTest, TheSkyTheFogAndEveryRoadTakeTheTheme) {
    const EnvironmentTheme theme = GetParam();
    Level* level = Load(LevelText(theme));
    ASSERT_NE(level, nullptr);
    Step();
    const ArtThemeLook& look = ArtThemes::Look(theme);
    const engine::RenderSettings& settings = engine::RenderSettings::Get();
    EXPECT_EQ(settings.skyHorizonColor, look.skyHorizon);
    EXPECT_EQ(settings.skyTopColor, look.skyTop);
    EXPECT_EQ(settings.fogColor, look.skyHorizon) << "the road melts into the sky";
    const auto roads = level->GetGameObject()->GetComponentsInChildren<RoadCreator::GroupPath>(true);
    // Exactly the two parts of the level text; the size is asserted before front() is used below.
    ASSERT_EQ(roads.size(), 2u);
    for (const RoadCreator::GroupPath* road : roads) {
        const auto* renderer = road->GetComponent<engine::MeshRenderer>();
        ASSERT_EQ(renderer->MaterialCount(), 3u);
        EXPECT_EQ(renderer->SharedMaterial(0)->color, look.roadSurface);
        EXPECT_EQ(renderer->SharedMaterial(1)->color, look.roadWall);
        // Compares the addresses of the materials, not their colours: equal copies would fail.
        EXPECT_EQ(renderer->SharedMaterial(0),
                  roads.front()->GetComponent<engine::MeshRenderer>()->SharedMaterial(0))
            << "one shared set for the whole level";
    }
    // The weights add up to 1, so a grey of 0.5 in each channel has a brightness of 0.5, and the
    // gap of 0.2 below is a fifth of the full range.
    const auto luma = [](engine::Rgba c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    EXPECT_GT(luma(look.roadSurface), luma(look.roadWall) + 0.2f) << "walls darker than the surface";
}

TEST_P(ArtThemeSceneryTest, EveryCopyDrawsOneOfTheKindsSharedMeshes) {
    Level* level = Load(LevelText(GetParam()));
    ASSERT_NE(level, nullptr);
    Step();
    // Keyed by address, so it counts distinct mesh objects over both parts, not distinct shapes.
    std::set<const engine::Mesh*> meshes;
    size_t copies = 0;
    for (const ArtScenery* scenery : Sceneries(*level)) {
        const GameObject* placed = scenery->GetGameObject()->FindChild("Placed", false);
        if (!placed) continue;
        // Ground tiles are not left out here: the limit of four meshes covers them together with
        // the pieces.
        for (size_t i = 0; i < placed->ChildCount(); ++i) {
            ++copies;
            meshes.insert(placed->Child(i)->GetComponent<engine::MeshFilter>()->sharedMesh.get());
        }
    }
    EXPECT_GT(copies, 20u);
    EXPECT_LE(meshes.size(), 4u) << "no copy carries a mesh of its own";
}

// The theme's name becomes the suffix of the test's name, so it must be unique and made of letters
// and digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Themes, ArtThemeSceneryTest, ::testing::ValuesIn(ALL_THEMES),
                         [](const ::testing::TestParamInfo<EnvironmentTheme>& info) {
                             return std::string(EnvironmentThemeName(info.param));
                         });

// Positions in child order, ground tiles included. Two skylines are equal only if they have the
// same count, the same order and exactly the same coordinates.
std::vector<Vec3> Skyline(const ArtScenery& scenery) {
    std::vector<Vec3> out;
    const GameObject* placed = scenery.GetGameObject()->FindChild("Placed", false);
    for (size_t i = 0; placed && i < placed->ChildCount(); ++i)
        out.push_back(placed->Child(i)->GetTransform().Position());
    return out;
}

TEST_F(ArtSceneryTest, TheSameSeedGivesTheSameSkylineAndEachPartItsOwn) {
    // Keeps the order of the hierarchy, so the same index means the same part in each level
    // compared below.
    const auto shown = [](const Level& level) {
        std::vector<const ArtScenery*> out;
        for (const ArtScenery* s : Sceneries(level))
            if (s->LaidOut()) out.push_back(s);
        return out;
    };
    Level* first = Load(LevelText(EnvironmentTheme::BlueCity));
    Level* second = Load(LevelText(EnvironmentTheme::BlueCity));
    // Same theme and same roads as the other two; the seed is the only difference.
    Level* reseeded = Load(LevelText(EnvironmentTheme::BlueCity, R"("seed": 5)"));
    Step();
    const auto a = shown(*first), b = shown(*second), c = shown(*reseeded);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(Skyline(*a[0]), Skyline(*b[0]));
    EXPECT_EQ(Skyline(*a[1]), Skyline(*b[1]));
    EXPECT_NE(Skyline(*a[0]), Skyline(*c[0]));
    // Two skylines without a single piece would also compare equal; this makes sure there was
    // something to compare.
    EXPECT_NE(Pieces(*a[0]).size() + Pieces(*a[1]).size(), 0u);
}

TEST_F(ArtSceneryTest, SceneryShownBeforeItsRoadIsBuiltWaitsForIt) {
    std::string error;
    // Load is not used here because it calls Init at once, and this test needs frames to pass
    // before that.
    const auto made =
        LevelLoader::FromText(LevelText(EnvironmentTheme::ConeAbstract), "test", "Level", error);
    ASSERT_TRUE(made) << error;
    auto* level = engine::Instantiate(*made)->GetComponent<Level>();
    Step(2); // every variant is shown, no road exists yet
    for (const ArtScenery* s : Sceneries(*level)) EXPECT_FALSE(s->LaidOut());
    level->Init();
    Step();
    int laidOut = 0;
    for (const ArtScenery* s : Sceneries(*level)) {
        // Checks both directions: the level's theme has caught up, and no other variant laid out
        // during the wait.
        EXPECT_EQ(s->LaidOut(), s->theme == EnvironmentTheme::ConeAbstract);
        laidOut += s->LaidOut() ? 1 : 0;
    }
    EXPECT_EQ(laidOut, 2);
}

TEST_F(ArtSceneryTest, FloatingShapesTurnSlowly) {
    Level* level = Load(LevelText(EnvironmentTheme::Abstract));
    ASSERT_NE(level, nullptr);
    Step();
    const ArtScenery* shown = nullptr;
    for (const ArtScenery* s : Sceneries(*level))
        if (s->LaidOut()) shown = s;
    ASSERT_NE(shown, nullptr);
    const std::vector<GameObject*> pieces = Pieces(*shown);
    ASSERT_FALSE(pieces.empty());
    const engine::Quat before = pieces.front()->GetTransform().Rotation();
    // The same piece is read before and after, so it must survive the frames between. The run
    // lasts one second, which makes the bounds below a turning rate per second.
    RunSeconds(1.0f);
    const float turned = engine::Angle(before, pieces.front()->GetTransform().Rotation());
    EXPECT_GT(turned, 5.0f);
    EXPECT_LT(turned, 40.0f);
}

TEST_F(ArtSceneryTest, TheSeaOfNeighbouringPartsLiesOnOneGridAtOneHeight) {
    Level* level = Load(LevelText(EnvironmentTheme::Water));
    ASSERT_NE(level, nullptr);
    Step();
    // Filled from both parts with exact values: even a slight step between neighbouring seas would
    // add a second height.
    std::set<float> heights;
    int tiles = 0;
    for (const ArtScenery* s : Sceneries(*level)) {
        const GameObject* placed = s->GetGameObject()->FindChild("Placed", false);
        if (!placed) continue;
        for (size_t i = 0; i < placed->ChildCount(); ++i) {
            const GameObject* child = placed->Child(i);
            if (child->Name() != s->ground->Name()) continue;
            ++tiles;
            const Vec3 at = child->GetTransform().Position();
            const float half = ArtSceneryMeshes::GROUND_TILE * 0.5f;
            // A tile's centre lies half a tile off the grid lines. If tiles were 40 m, a centre at
            // 60 would give 60 - 20 = 40 and remainder 0, a centre at 50 would give -10.
            // std::remainder measures to the nearest multiple, so 39.9999 yields -0.0001, where
            // fmod would yield 39.9999.
            EXPECT_NEAR(std::remainder(at.x - half, ArtSceneryMeshes::GROUND_TILE), 0.0f, 1e-3f);
            EXPECT_NEAR(std::remainder(at.z - half, ArtSceneryMeshes::GROUND_TILE), 0.0f, 1e-3f);
            heights.insert(at.y);
        }
    }
    EXPECT_GT(tiles, 4);
    EXPECT_EQ(heights.size(), 1u);
}

TEST_F(ArtSceneryTest, AHolderBuiltInCodeHasOneVariantPerThemeInOrder) {
    GameObject* part = Make("Part");
    GameObject* holder = ArtSceneryKinds::BuildHolder(part, ArtSceneryMeshes::Make());
    const auto* environment = holder->GetComponent<EnvironmentPart>();
    ASSERT_NE(environment, nullptr);
    // Asserted before the loop, which indexes the list up to this count.
    ASSERT_EQ(environment->themes.size(), size_t(ENVIRONMENT_THEME_COUNT));
    for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i) {
        ASSERT_TRUE(environment->themes[size_t(i)]);
        // The position in the list is the theme's enum value: slot i must hold the variant of
        // theme i.
        EXPECT_EQ(environment->themes[size_t(i)]->GetComponent<ArtScenery>()->theme,
                  static_cast<EnvironmentTheme>(i));
    }
}

} // namespace
