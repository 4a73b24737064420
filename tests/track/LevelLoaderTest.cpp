// Level files: the three test levels read into templates, the cache, and the one-line report
// of a broken file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/AirLine.h"
#include "track/EnvironmentPart.h"
#include "track/FinishLine.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"
#include "track/TrackTestKinds.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vec3;

namespace {

// Reads level files and texts into template trees and checks both what a sound level becomes and
// what a broken one reports. The level cache and the registered kinds outlive a test, so the
// fixture clears both before and after each one. Sound levels are checked for their parts, links,
// scenery and elements, then for sharing through the cache and for copies that do not affect the
// template. The broken cases write one file into a temporary root, load it, and compare the single
// error line that comes back or is logged.
class LevelLoaderTest : public testing_support::EngineFixture {
protected:
    // The engine fixture is set up first and torn down last, so the cached trees are dropped while
    // it is still in place.
    void SetUp() override {
        EngineFixture::SetUp();
        LevelLoader::ClearCache();
        LevelKinds::Reset();
    }
    void TearDown() override {
        LevelLoader::ClearCache();
        LevelKinds::Reset();
        EngineFixture::TearDown();
    }

    // Dereferences without a check, so the tree must carry a Level on its root object.
    static const Level& LevelOf(const GameObject& tree) { return *tree.GetComponent<Level>(); }
};

TEST_F(LevelLoaderTest, StraightRoadLevelBecomesATemplateTree) {
    const std::shared_ptr<const GameObject> tree = LevelLoader::Load(1);
    ASSERT_NE(tree, nullptr);
    // A template belongs to no scene; it serves as a pattern to be copied.
    EXPECT_EQ(tree->GetScene(), nullptr);
    EXPECT_EQ(tree->Name(), "Level1");
    const Level& level = LevelOf(*tree);
    EXPECT_EQ(level.SnakeLength(), 3);
    EXPECT_EQ(level.Theme(), EnvironmentTheme::PurpleCity);
    ASSERT_EQ(level.LevelParts().size(), 1u);

    // The level holds its parts by their base type, so the cast also checks that the kind named in
    // the file produced the right class.
    auto* road = dynamic_cast<RoadCreator::GroupPath*>(level.LevelParts()[0].Get());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->GetGameObject()->Name(), "Road");
    EXPECT_FLOAT_EQ(road->Speed(), 10);
    ASSERT_EQ(road->points.size(), 2u);
    EXPECT_EQ(road->points[1], Vec3(0, 0, 120));

    // The scenery holder shows the level's theme (validation refreshed it) and keeps an empty
    // slot for the theme without a variant.
    const auto* scenery = tree->GetComponentInChildren<EnvironmentPart>(true);
    ASSERT_NE(scenery, nullptr);
    // There is one slot per theme, in the order BlueCity, PurpleCity, Abstract, ConeAbstract,
    // Water. The level's PurpleCity is slot 1, so that variant alone is expected to be active, and
    // slot 4 stays empty instead of being dropped, which keeps index and theme in step.
    ASSERT_EQ(scenery->themes.size(), 5u);
    EXPECT_FALSE(scenery->themes[0]->ActiveSelf());
    EXPECT_TRUE(scenery->themes[1]->ActiveSelf());
    EXPECT_EQ(scenery->themes[1]->Name(), "PurpleTowers");
    EXPECT_FALSE(scenery->themes[4]);

    // The element tree: kinds, designer fields, plain objects with transforms, hidden ones.
    const GameObject* gate = tree->FindChild("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->GetComponent<GroupElement>()->LocalPosition(), 30);
    const GameObject* sign = gate->FindChild("Sign", false);
    ASSERT_NE(sign, nullptr);
    // A plain object in the file gets a name and a transform but no component, unlike the kinds
    // around it.
    EXPECT_EQ(sign->ComponentCount(), 0u);
    EXPECT_PRED_FORMAT3(VecNear, sign->GetTransform().LocalPosition(), Vec3(2.5f, 0, 0), 1e-6f);
    EXPECT_PRED_FORMAT3(VecNear, sign->GetTransform().LocalScale(), Vec3(1, 2, 1), 1e-6f);
    // Forward pointing to -z means the file's rotation turned the sign by half a turn.
    EXPECT_PRED_FORMAT3(VecNear, sign->GetTransform().Forward(), Vec3(0, 0, -1), 1e-5f);
    EXPECT_FLOAT_EQ(sign->FindChild("Marker")->GetComponent<GroupElement>()->LocalPosition(), -1);
    EXPECT_FALSE(tree->FindChild("Hidden")->ActiveSelf());
}

TEST_F(LevelLoaderTest, PartsArePlacedOneAfterAnotherWhenTheFileIsRead) {
    const std::shared_ptr<const GameObject> tree = LevelLoader::Load(3);
    ASSERT_NE(tree, nullptr);
    const auto& parts = LevelOf(*tree).LevelParts();
    ASSERT_EQ(parts.size(), 4u);
    auto* air = dynamic_cast<AirLine*>(parts[1].Get());
    ASSERT_NE(air, nullptr);
    EXPECT_FLOAT_EQ(air->length, 40);
    EXPECT_FLOAT_EQ(air->flyCurve.Evaluate(0.5f), 1);
    EXPECT_NE(dynamic_cast<FinishLine*>(parts[3].Get()), nullptr);
    // Each part starts where the one before it ends: the first road spans 50 m, the flight adds
    // its length of 40 to reach 90, and the second road adds 50 to reach 140, where the finish
    // stands.
    const float expectedZ[] = {0, 50, 90, 140};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_PRED_FORMAT3(VecNear, parts[i]->GetTransform().Position(), Vec3(0, 0, expectedZ[i]), 1e-4f)
            << "part " << i;
        // The links form a chain in both directions. The first part has nothing behind it and the
        // last has nothing ahead, so both ends must be null.
        EXPECT_EQ(parts[i]->Backward.Get(), i > 0 ? parts[i - 1].Get() : nullptr);
        EXPECT_EQ(parts[i]->Next.Get(), i < 3 ? parts[i + 1].Get() : nullptr);
    }
}

TEST_F(LevelLoaderTest, TheTemplateIsReadOnceAndEachCopyHasItsOwnNeighbourLinks) {
    const std::shared_ptr<const GameObject> first = LevelLoader::Load(3);
    const std::shared_ptr<const GameObject> second = LevelLoader::Load(3);
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second call was served from the cache and did not build a
    // second tree.
    EXPECT_EQ(first.get(), second.get());
    const std::unique_ptr<GameObject> copy = engine::CloneTemplate(*first);
    const auto* air = copy->FindChild("Flight")->GetComponent<AirLine>();
    // The links are compared with objects found in the copy itself. A clone that kept the
    // template's pointers would fail here, and a run would then walk from its own parts into the
    // shared template.
    EXPECT_EQ(air->Backward.Get(), copy->FindChild("Runway")->GetComponent<LevelPart>());
    EXPECT_EQ(air->Next.Get(), copy->FindChild("Landing")->GetComponent<LevelPart>());
    // Moving a part of the copy must not show in the cached template, since later loads hand out
    // that same tree.
    copy->FindChild("Runway")->GetTransform().SetPosition({9, 9, 9});
    EXPECT_PRED_FORMAT3(VecNear, LevelLoader::Load(3)->FindChild("Runway")->GetTransform().Position(),
                        Vec3(0, 0, 0), 1e-6f);
}

TEST_F(LevelLoaderTest, AKindIsBuiltOnceAndEachObjectOfItIsACopyWithItsOwnFields) {
    int built = 0;
    // Counts its calls through the captured reference, so the test can tell a factory run from a
    // copy of the kept tree. The child Flag is there to show that copies include the whole
    // subtree.
    const auto makeMarker = [&built] {
        ++built;
        auto root = GameObject::CreateTemplate("Marker");
        root->AddComponent<GroupElement>();
        GameObject::Create("Flag", root.get());
        return root;
    };
    LevelKinds::Register("Marker", LevelKindCategory::Element, makeMarker);
    const std::string text = R"({"format": 1, "snakeLength": 3, "theme": "BlueCity", "parts": [
        {"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50]]}, "elements": [
            {"kind": "Marker", "name": "A", "fields": {"position": 5}},
            {"kind": "Marker", "name": "B", "fields": {"position": 9}}]}]})";
    std::string error;
    // The same text is read twice, which places four markers in all. One factory call has to serve
    // them all, so the kept kind tree is shared between readings as well as within one.
    const auto first = LevelLoader::FromText(text, "markers", "Markers", error);
    const auto second = LevelLoader::FromText(text, "markers", "Markers", error);
    ASSERT_NE(first, nullptr) << error;
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(built, 1);
    const GameObject* a = first->FindChild("A");
    const GameObject* b = first->FindChild("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->GetComponent<GroupElement>()->LocalPosition(), 5);
    EXPECT_FLOAT_EQ(b->GetComponent<GroupElement>()->LocalPosition(), 9);
    EXPECT_NE(a->FindChild("Flag"), nullptr);
    EXPECT_NE(b->FindChild("Flag"), nullptr);
    // Different addresses show that each marker owns its child; a shared child would let one
    // marker's changes reach the other.
    EXPECT_NE(a->FindChild("Flag"), b->FindChild("Flag"));
    // Registering the kind again drops the kept tree.
    LevelKinds::Register("Marker", LevelKindCategory::Element, makeMarker);
    // Placing markers again after the second registration has to call the new factory, which
    // brings the count to 2. Without dropping the kept tree, a changed kind would go on producing
    // its old objects.
    ASSERT_NE(LevelLoader::FromText(text, "markers", "Markers", error), nullptr) << error;
    EXPECT_EQ(built, 2);
}

TEST_F(LevelLoaderTest, MissingLevelGivesNothingAndReportsNothing) {
    engine::AssetFiles::SetRoots({dataDir});
    // The text is filled in beforehand to show that the loader clears it. An absent level is not
    // an error: the caller gets null with an empty message, and nothing is logged.
    std::string error = "stale";
    EXPECT_EQ(LevelLoader::Load(12, error), nullptr);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(LevelLoader::Load(12), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(LevelLoaderTest, LevelNumbersOfEveryRootAscending) {
    const auto root = testing_support::MakeTempDir("levels");
    std::filesystem::create_directories(root / "Levels");
    // Only names with a plain number count: Level, LevelX and Notes are ignored, and Level02 adds
    // no second 2. The files hold just {}, which is no valid level, so the listing goes by names
    // and not by content.
    for (const char* name : {"Level10", "Level2", "Level02", "Level", "LevelX", "Notes"})
        engine::FileIO::WriteFileAtomic(root / "Levels" / (std::string(name) + ".json"), "{}");
    engine::AssetFiles::SetRoots({root, BABYRUN_TEST_ASSETS});
    // The numbers of both roots are merged, Level2 appears once though both roots have it, and the
    // order is numeric: sorted as text, 10 would come before 2.
    EXPECT_EQ(LevelLoader::LevelNumbers(), (std::vector<int>{1, 2, 3, 10}));
    std::filesystem::remove_all(root);
}

// --- broken files ---

class BrokenLevelFiles : public LevelLoaderTest {
protected:
    void SetUp() override {
        LevelLoaderTest::SetUp();
        root = testing_support::MakeTempDir("broken-levels");
        std::filesystem::create_directories(root / "Levels");
        // The temporary folder is the only root, so level 7 can come from nowhere but the file a
        // test writes.
        engine::AssetFiles::SetRoots({root});
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        LevelLoaderTest::TearDown();
    }

    // Writes Levels/Level7.json and returns its path as the error line names it.
    std::string Write(const std::string& text) {
        const auto path = root / "Levels" / "Level7.json";
        // Binary mode keeps the line ends and the byte count as given. The temporary stream closes
        // at the end of the statement, so the file is complete before the loader opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path root;
};

// A level file whose first part's text is `part`.
std::string WithPart(const std::string& part) {
    // The text goes into the parts array unchanged, so a caller can pass several parts if it
    // writes the commas between them.
    return R"({"format": 1, "snakeLength": 2, "theme": "BlueCity", "parts": [)" + part + "]}";
}

// A valid 50 m road, used as a neighbour where a case needs one, so that the rules about what
// comes before or after a part do not fail ahead of the fault under test.
const std::string ROAD = R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50]]}})";

// Puts the elements on a valid road that is the first part, which is why their error paths begin
// with parts[0].elements.
std::string RoadWithElements(const std::string& elements) {
    return WithPart(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50]]}, "elements": [)" +
                    elements + "]}");
}

// The separator goes between items and not before the first: three times "a" gives "a, a, a". An
// empty separator builds repeated path pieces such as .children[0].
std::string Repeated(const std::string& item, int count, const char* separator = ", ") {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? separator : "") + item;
    return text;
}

// Builds from the inside out: each round wraps the text so far as the only child of a new object.
// A depth of 2 gives three objects, one inside the other.
std::string Nested(int depth) {
    std::string text = R"({"kind": "Object"})";
    for (int i = 0; i < depth; ++i) text = R"({"kind": "Object", "children": [)" + text + "]}";
    return text;
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it has to be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    std::string expected; // the error line after "<file>: "
};

class BrokenLevelFile : public BrokenLevelFiles, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelFile, IsReportedInOneLineAndGivesNothing) {
    // The kind is registered here because some expected lines list the element kinds, Probe among
    // them. The fixture's reset removes it again afterwards.
    LevelKinds::Register<track_test::ProbeElement>("Probe", LevelKindCategory::Element);
    const BrokenCase& c = GetParam();
    const std::string file = Write(c.text);
    EXPECT_EQ(LevelLoader::Load(7), nullptr);
    // Exactly one line is allowed: a fault must not be followed by further complaints about the
    // same file.
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_EQ(log->Lines().back().text, file + ": " + c.expected);
    std::string error;
    // This overload hands the line back to the caller. The file has failed once already, so this
    // also shows that a failed read leaves nothing in the cache that a later call would return as
    // a level.
    EXPECT_EQ(LevelLoader::Load(7, error), nullptr);
    EXPECT_EQ(error, file + ": " + c.expected);
}

// Several texts hold more than one fault and so fix the order of checking: a bad format,
// snakeLength or theme is reported although the parts list is empty too, and an unknown member
// comes before the missing parts. Limits are crossed at the first item that exceeds them: roads of
// 9000 m add up to 18000 m after two and 27000 m after three, so parts[2] is named against the
// 20000 m limit. The 40-fold nesting is reported once the path has 32 child steps, and the
// oversized file is one byte too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelFile,
    testing::Values(
        BrokenCase{"MissingField", R"({"format": 1, "theme": "BlueCity", "parts": [)" + ROAD + "]}",
                   "snakeLength: missing; expected an integer"},
        BrokenCase{"WrongType", R"({"format": 1, "snakeLength": "three", "theme": "BlueCity", "parts": []})",
                   "snakeLength: expected an integer, got a string"},
        BrokenCase{"SnakeTooLong",
                   R"({"format": 1, "snakeLength": 5000000, "theme": "BlueCity", "parts": []})",
                   "snakeLength: expected an integer from 0 to 1000, got 5000000"},
        BrokenCase{"OtherFormat", R"({"format": 2, "snakeLength": 1, "theme": "BlueCity", "parts": []})",
                   "format: expected 1 (the level format this game reads), got 2"},
        BrokenCase{
            "UnknownTheme", R"({"format": 1, "snakeLength": 1, "theme": "Lava", "parts": []})",
            "theme: expected one of BlueCity, PurpleCity, Abstract, ConeAbstract, Water, got \"Lava\""},
        BrokenCase{"UnknownTopMember", R"({"format": 1, "snakeLength": 1, "theme": "BlueCity", "part": []})",
                   "part: unknown member; expected one of format, snakeLength, theme, parts"},
        BrokenCase{"NoParts", R"({"format": 1, "snakeLength": 1, "theme": "BlueCity", "parts": []})",
                   "parts: expected at least one level part"},
        BrokenCase{"UnknownElementKind", RoadWithElements(R"({"kind": "Probe"}, {"kind": "Spinner"})"),
                   "parts[0].elements[1].kind: expected an element kind (GroupElement, Probe, Object), got "
                   "\"Spinner\""},
        BrokenCase{"PartKindAmongElements", RoadWithElements(R"({"kind": "AirLine"})"),
                   "parts[0].elements[0].kind: expected an element kind (GroupElement, Probe, Object), got "
                   "\"AirLine\""},
        BrokenCase{
            "ElementKindAsPart", WithPart(R"({"kind": "Probe"})"),
            "parts[0].kind: expected a level part kind (AirLine, FinishLine, FinishLinePlus, GroupPath), "
            "got \"Probe\""},
        BrokenCase{
            "FieldOfTheWrongType",
            RoadWithElements(
                R"({"kind": "GroupElement", "children": [{"kind": "Probe", "fields": {"position": "far"}}]})"),
            "parts[0].elements[0].children[0].fields.position: expected a number"},
        BrokenCase{
            "UnknownField", WithPart(R"({"kind": "GroupPath", "fields": {"speeed": 3}})"),
            "parts[0].fields.speeed: GroupPath has no such field (fields: speed, Backward, Next, points, "
            "turnCurvePercent, thickness)"},
        BrokenCase{"ReferenceField", WithPart(R"({"kind": "GroupPath", "fields": {"Next": 1}})"),
                   "parts[0].fields.Next: expected a reference, which level files cannot set"},
        BrokenCase{"BadCornerPoint",
                   WithPart(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], "x"]}})"),
                   "parts[0].fields.points: expected [x, y, z] or {x, y, z}, got string"},
        BrokenCase{"OneCornerPoint", WithPart(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0]]}})"),
                   "parts[0].fields.points: expected at least two corner points, got 1"},
        BrokenCase{"FarCornerPoint",
                   WithPart(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 1e30]]}})"),
                   "parts[0].fields.points[1]: expected coordinates from -10000 to 10000"},
        BrokenCase{
            "CornersTooSharp",
            WithPart(
                R"({"kind": "GroupPath", "fields": {"turnCurvePercent": 0.01, "points": [[0, 0, 0], [0, 0, 50]]}})"),
            "parts[0].fields.turnCurvePercent: expected a number from 0.05 to 0.5, got 0.01"},
        BrokenCase{
            "CornerPointRepeated",
            WithPart(
                R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50], [0, 0, 50], [10, 0, 60]]}})"),
            "parts[0].fields.points[2]: expected a corner point at least 0.01 m from the one before, got the "
            "same "
            "point again"},
        BrokenCase{
            "OnePointOnly",
            WithPart(R"({"kind": "GroupPath", "fields": {"points": [[3, 0, 3], [3, 0, 3]]}})"),
            "parts[0].fields.points[1]: expected a corner point at least 0.01 m from the one before, got the "
            "same point again"},
        BrokenCase{
            "RoadDoublesBack",
            WithPart(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50], [0, 0, 20]]}})"),
            "parts[0].fields.points[1]: expected a corner that turns less than 180 degrees, got one that "
            "doubles back"},
        BrokenCase{
            "RoadAlmostStraightBack",
            WithPart(
                R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 50], [0.5, 0, 0], [0.5, 0, -9]]}})"),
            "parts[0].fields.points[1]: expected a corner that turns less than 180 degrees, got one that "
            "doubles back"},
        BrokenCase{
            "RoadsTooLong",
            WithPart(Repeated(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 9000]]}})",
                              3)),
            "parts[2].fields.points: expected at most 20000 m of road in a level, got 27000 m"},
        BrokenCase{
            "StandingStill",
            WithPart(R"({"kind": "GroupPath", "fields": {"speed": 0, "points": [[0, 0, 0], [0, 0, 5]]}})"),
            "parts[0].fields.speed: expected a positive number, got 0"},
        BrokenCase{"FlightWithoutLength",
                   WithPart(ROAD + R"(, {"kind": "AirLine", "fields": {"length": -5}}, )" + ROAD),
                   "parts[1].fields.length: expected a positive number of at most 20000, got -5"},
        BrokenCase{"EndlessFlight",
                   WithPart(ROAD + R"(, {"kind": "AirLine", "fields": {"length": 1e30}}, )" + ROAD),
                   "parts[1].fields.length: expected a positive number of at most 20000, got 1e+30"},
        BrokenCase{"EndlessFinish",
                   WithPart(ROAD + R"(, {"kind": "FinishLinePlus", "fields": {"length": 1e30}})"),
                   "parts[1].fields.length: expected a positive number of at most 20000, got 1e+30"},
        BrokenCase{
            "FinishFirst", WithPart(R"({"kind": "FinishLine"}, )" + ROAD),
            "parts[0].kind: expected a road (GroupPath) before the finish (a level cannot start on it)"},
        BrokenCase{
            "OnlyAFinish", WithPart(R"({"kind": "FinishLinePlus"})"),
            "parts[0].kind: expected a road (GroupPath) before the finish (a level cannot start on it)"},
        BrokenCase{"BalloonsOnOneSpot",
                   WithPart(ROAD + R"(, {"kind": "FinishLine", "fields": {"spacing": 0}})"),
                   "parts[1].fields.spacing: expected a positive number of at most 20000, got 0"},
        BrokenCase{"BalloonsBackwards",
                   WithPart(ROAD + R"(, {"kind": "FinishLinePlus", "fields": {"spacing": -4}})"),
                   "parts[1].fields.spacing: expected a positive number of at most 20000, got -4"},
        BrokenCase{"BalloonsFarAway",
                   WithPart(ROAD + R"(, {"kind": "FinishLine", "fields": {"start": -1e30}})"),
                   "parts[1].fields.start: expected a number from -20000 to 20000, got -1e+30"},
        BrokenCase{"ElementFarAlongTheRoad",
                   RoadWithElements(R"({"kind": "Probe", "fields": {"position": 1e30}})"),
                   "parts[0].elements[0].fields.position: expected a number from -20000 to 20000, got 1e+30"},
        BrokenCase{"ObjectFarAway",
                   RoadWithElements(R"({"kind": "Object", "transform": {"position": [0, 1e30, 0]}})"),
                   "parts[0].elements[0].transform.position: expected coordinates from -10000 to 10000"},
        BrokenCase{
            "FlightAtTheEnd", WithPart(ROAD + R"(, {"kind": "AirLine"})"),
            "parts[1].kind: expected a part before and after an AirLine (it cannot start or end a level)"},
        BrokenCase{
            "BadTransform", RoadWithElements(R"({"kind": "Probe", "transform": {"position": [1, 2]}})"),
            "parts[0].elements[0].transform.position: expected [x, y, z] of finite numbers, got an array"},
        BrokenCase{"KeyThatBreaksTheLine", RoadWithElements(R"({"kind": "Probe", "bad\nkey": 1})"),
                   R"(parts[0].elements[0]["bad\nkey"]: unknown member; expected one of kind, name, active, )"
                   R"(transform, fields, children)"},
        BrokenCase{"FieldsOnAPlainObject",
                   RoadWithElements(R"({"kind": "Object", "fields": {"position": 1}})"),
                   "parts[0].elements[0].fields: expected no fields (Object has no component)"},
        BrokenCase{
            "TooManyThemes",
            WithPart(
                R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 5]]}, "scenery": [{"themes": [null, null, null, null, null, null]}]})"),
            "parts[0].scenery[0].themes: expected at most 5 variants, one per theme"},
        BrokenCase{"TooManyElements", RoadWithElements(Repeated(R"({"kind": "Object"})", 10000)),
                   "parts[0].elements[9999]: expected at most 10000 objects in a level"},
        BrokenCase{"TooDeep", RoadWithElements(Nested(40)),
                   "parts[0].elements[0]" + Repeated(".children[0]", 32, "") +
                       ": expected at most 32 levels of children"},
        BrokenCase{"Oversized", std::string(LevelLoader::MAX_FILE_BYTES + 1, ' '),
                   "$: expected a file of at most 4194304 bytes, got 4194305"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(LevelLoaderTest, TheFinishMayOpenTheFileOfPartsThatFollowARoadButNotALevel) {
    // The finish is the only part, which a whole level may not have, as it needs a road first. The
    // default reading therefore refuses the text.
    const std::string text = R"({"format": 1, "snakeLength": 1, "theme": "BlueCity", "parts": [
        {"kind": "FinishLine", "fields": {"length": 60}}]})";
    std::string error;
    EXPECT_EQ(LevelLoader::FromText(text, "Level.json", "Level", error), nullptr);
    EXPECT_EQ(error,
              "Level.json: parts[0].kind: expected a road (GroupPath) before the finish (a level cannot "
              "start on it)");
    // The same text is accepted when the caller states that the parts will follow a road. The rule
    // about the first part depends on the reading mode, not on the file.
    EXPECT_NE(
        LevelLoader::FromText(text, "Level.json", "Level", error, LevelLoader::Reading::PartsAfterARoad),
        nullptr);
    // The message of the refused reading above must be gone, since success has to leave the text
    // empty.
    EXPECT_EQ(error, "");
}

TEST_F(BrokenLevelFiles, ARoadThatTurnsHardButNotBackAndTheSmallestCornerShareLoad) {
    // 170 degrees at the first corner, 90 at the second.
    Write(WithPart(R"({"kind": "GroupPath", "fields": {"turnCurvePercent": 0.05,
                      "points": [[0, 0, 0], [0, 0, 60], [10.58, 0, 0], [70, 0, 0]]}})"));
    std::string error;
    // The corner share of 0.05 is the lowest value the loader accepts. The 170 degree turn passes,
    // while the RoadAlmostStraightBack case, which turns about 179.4 degrees, is refused, so the
    // limit for doubling back lies between the two.
    EXPECT_NE(LevelLoader::Load(7, error), nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(BrokenLevelFiles, TextThatIsNotJsonIsReportedWithWhereTheParserStopped) {
    const std::string file = Write("{ \"format\": 1,\n  parts: [");
    EXPECT_EQ(LevelLoader::Load(7), nullptr);
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    // The path is escaped first, because a temporary folder's name may hold characters with a
    // meaning in a regular expression, such as dots or backslashes. The parser's own wording is
    // matched loosely with .+, so only the place and the surrounding sentence are fixed.
    const std::regex shape(std::regex_replace(file, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(: \$: expected a JSON document \(line 2, column 3: .+\))");
    EXPECT_TRUE(std::regex_match(log->Lines().back().text, shape)) << log->Lines().back().text;
}

TEST_F(BrokenLevelFiles, AFileChangedOnDiskIsReadAgain) {
    // Reads the speed of the first part found, which is the only one in these files, as a quick
    // sign of which content was loaded.
    const auto speedOf = [](const std::shared_ptr<const GameObject>& tree) {
        return tree->GetComponentInChildren<LevelPart>()->Speed();
    };
    Write(WithPart(R"({"kind": "GroupPath", "fields": {"speed": 10, "points": [[0, 0, 0], [0, 0, 5]]}})"));
    EXPECT_FLOAT_EQ(speedOf(LevelLoader::Load(7)), 10);
    // The second load of the unchanged file must give the same level; it also leaves level 7 in
    // use before the file is rewritten.
    EXPECT_FLOAT_EQ(speedOf(LevelLoader::Load(7)), 10);
    // Same size, newer content.
    Write(WithPart(R"({"kind": "GroupPath", "fields": {"speed": 12, "points": [[0, 0, 0], [0, 0, 5]]}})"));
    // Speeds 10 and 12 take the same number of characters, so a cache that compared only path and
    // size would still answer 10 here.
    EXPECT_FLOAT_EQ(speedOf(LevelLoader::Load(7)), 12);
}

} // namespace
