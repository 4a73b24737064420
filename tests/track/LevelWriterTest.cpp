// The level writer: a level read and written again is the same level, only what differs from
// each kind's template is written, what the level places itself is left out, and an object no
// kind makes is refused with where it is.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LevelTrees.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"
#include "track/LevelWriter.h"
#include "track/TrackTestKinds.h"

using engine::GameObject;

namespace {

// Builds object trees from level JSON, has the writer turn them back into text, and compares that
// text, or the tree read from it, with what is expected. Reading and writing go through two small
// helpers, while the refusal cases call the writer directly to see its return value and error. The
// kind registry is shared static state, so the probe kind has to be registered before a text
// naming it is read.
class LevelWriterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reset comes before Register, as the other way round it could drop the probe kind again.
        // GroupPath, AirLine, GroupElement and Object are used below without being registered
        // here.
        LevelKinds::Reset();
        LevelKinds::Register<track_test::ProbeElement>("Probe", LevelKindCategory::Element);
    }
    void TearDown() override {
        // Undoes the registration while the engine fixture is still up, in the reverse order of
        // SetUp, so the probe kind does not carry over into other tests.
        LevelKinds::Reset();
        EngineFixture::TearDown();
    }

    // The returned pointer owns the whole tree: objects and components reached through it are
    // usable only as long as it lives. Callers check it for null before use.
    static std::unique_ptr<GameObject> Read(const std::string& text, const std::string& name = "Level") {
        return testing_support::ReadLevelText(text, name);
    }
    static std::string Written(const GameObject& tree) { return testing_support::WrittenLevelText(tree); }
};

TEST_F(LevelWriterTest, EachTestLevelReadsBackAsTheSameLevelAndWritesTheSameTextAgain) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const std::optional<std::string> file = engine::FileIO::ReadFile(
            std::string(BABYRUN_TEST_ASSETS) + "/Levels/Level" + std::to_string(n) + ".json", 1 << 20);
        // A failed ASSERT leaves the test body, so the levels after this one are not tried; the
        // trace above tells which level it was.
        ASSERT_TRUE(file);
        const auto original = Read(*file);
        ASSERT_NE(original, nullptr);
        const std::string text = Written(*original);
        const auto again = Read(text);
        ASSERT_NE(again, nullptr) << text;
        // Comparing trees catches what comparing texts cannot: a field the writer forgot would be
        // missing from both texts alike, and the next check would still pass.
        EXPECT_EQ(testing_support::TreeDifference(*original, *again), "") << text;
        EXPECT_EQ(Written(*again), text);
    }
}

TEST_F(LevelWriterTest, WritesWhatDiffersFromEachKindAndLeavesOutWhatTheLevelPlaces) {
    // The null keeps its place in the themes list because the slot number picks the theme; without
    // it Towers would move from slot 1 to slot 0. The road gives its fields before its transform
    // here and gets them back the other way round, so key order comes from the writer and not from
    // the input.
    const auto tree = Read(R"({"format": 1, "snakeLength": 4, "theme": "Abstract", "parts": [
        {"kind": "GroupPath", "name": "Road", "fields": {"speed": 10, "points": [[0, 0, 0], [0, 0, 80]], "thickness": 2.5},
         "transform": {"position": [1, 0, 0]},
         "scenery": [{"themes": [null, {"kind": "Object", "name": "Towers"}, {"kind": "Object", "name": "Shapes"}]}],
         "elements": [
           {"kind": "Probe", "fields": {"position": 12.5}, "transform": {"position": [7, 7, 7]}},
           {"kind": "GroupElement", "fields": {"position": 30}, "children": [
             {"kind": "Object", "transform": {"position": [-1.5, 0, 2]}, "children": [{"kind": "Probe", "fields": {"position": -1}}]},
             {"kind": "Probe", "active": false, "fields": {"position": 0.3}}]}]},
        {"kind": "AirLine", "fields": {"length": 30}, "transform": {"position": [5, 5, 5]},
         "elements": [{"kind": "Probe", "transform": {"position": [0, 2, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]}}]},
        {"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 40]]}}]})");
    ASSERT_NE(tree, nullptr);
    // The default speed and the second part's place are left out; the road's offset, the
    // scenery variants by theme and the fields that differ stay; the placed probe loses its
    // transform, the hidden one (not placed) and the flight's keep theirs.
    EXPECT_EQ(Written(*tree), R"({
  "format": 1,
  "snakeLength": 4,
  "theme": "Abstract",
  "parts": [
    {
      "kind": "GroupPath",
      "name": "Road",
      "transform": {"position": [1, 0, 0]},
      "fields": {"points": [[0, 0, 0], [0, 0, 80]], "thickness": 2.5},
      "scenery": [
        {"themes": [null, {"kind": "Object", "name": "Towers"}, {"kind": "Object", "name": "Shapes"}]}
      ],
      "elements": [
        {"kind": "Probe", "fields": {"position": 12.5}},
        {
          "kind": "GroupElement",
          "fields": {"position": 30},
          "children": [
            {
              "kind": "Object",
              "transform": {"position": [-1.5, 0, 2]},
              "children": [{"kind": "Probe", "fields": {"position": -1}}]
            },
            {"kind": "Probe", "active": false, "fields": {"position": 0.3}}
          ]
        }
      ]
    },
    {
      "kind": "AirLine",
      "fields": {"length": 30},
      "elements": [
        {"kind": "Probe", "transform": {"position": [0, 2, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]}}
      ]
    },
    {"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 40]]}}
  ]
}
)");
}

TEST_F(LevelWriterTest, ARoadBuiltInTheEditorIsWrittenAsItsFileAndPlacesItsElementsTheSameWay) {
    // Position 70 lies 10 past the end of the first leg, which is 60 long. The second leg runs
    // diagonally, so with sharp corners x would be about 7.07; the check below asks only for more
    // than 1.
    const std::string text = R"({"format": 1, "snakeLength": 2, "theme": "BlueCity", "parts": [
        {"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 60], [40, 0, 100]]},
         "elements": [{"kind": "Probe", "fields": {"position": 70}}]}]})";
    const auto built = Read(text);
    ASSERT_NE(built, nullptr);
    auto* road = built->Child(0)->GetComponent<RoadCreator::GroupPath>();
    // Has to run before the tree is written: it moves the probe along the road, and the test is
    // about that computed place staying out of the text.
    road->InitEditor();
    const engine::Vec3 placed = built->Child(0)->Child(0)->GetTransform().Position();
    ASSERT_GT(placed.x, 1.0f); // past the corner: the road really moved it

    const auto again = Read(Written(*built));
    ASSERT_NE(again, nullptr);
    // The reference is a fresh reading on which InitEditor never ran, so anything the editor build
    // leaked into the written level shows up as a difference.
    EXPECT_EQ(Written(*again), Written(*Read(text)));
    again->Child(0)->GetComponent<RoadCreator::GroupPath>()->InitEditor();
    const engine::Vec3 replaced = again->Child(0)->Child(0)->GetTransform().Position();
    EXPECT_LT(engine::Distance(placed, replaced), 1e-4f);
}

TEST_F(LevelWriterTest, AnObjectThatNoKindMakesIsRefusedWithWhereItIs) {
    const auto tree = Read(R"({"format": 1, "snakeLength": 2, "theme": "BlueCity", "parts": [
        {"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 60]]},
         "elements": [{"kind": "Probe"}, {"kind": "GroupElement"}]}]})");
    ASSERT_NE(tree, nullptr);
    GameObject* group = tree->Child(0)->Child(1);
    // ProbePart is not registered as a kind, unlike ProbeElement. The template is a temporary that
    // ends with this statement; the copy below the group stays and belongs to the tree.
    engine::Instantiate(*GameObject::CreateTemplate("Stray"), group)->AddComponent<track_test::ProbePart>();
    std::string error;
    EXPECT_FALSE(LevelWriter::ToText(*tree, error));
    // The path mirrors the calls above: Child(0) is parts[0], Child(1) is elements[1], and the
    // stray is the group's first child. The object's name and its component's type follow.
    EXPECT_EQ(error,
              "parts[0].elements[1].children[0]: expected an object that a level kind makes, got \"Stray\" "
              "(ProbePart)");

    // A bare object without a Level component fails at the root, written as $. The error string
    // still holds the previous message, so this also shows that a new failure replaces it.
    const auto notALevel = GameObject::CreateTemplate("Road");
    EXPECT_FALSE(LevelWriter::ToText(*notALevel, error));
    EXPECT_EQ(error, "$: expected a level (its root carries a Level)");
}

} // namespace
