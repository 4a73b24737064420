// The shipped level files and pattern files with the game's own kinds: every level reads back
// as itself once written, the pattern files load into the generator, and the generation
// command writes levels that load, or says in one line why it cannot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/SceneList.h"
#include "levelgen/ElementAnalysis.h"
#include "levelgen/LevelGeneration.h"
#include "levelgen/PatternFiles.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"
#include "support/LevelTrees.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"
#include "track/LevelWriter.h"

using engine::GameObject;

namespace {

// Checks the level writer, the pattern loader and the generation command against the real asset
// folder. Text comparison is the main tool: a tree is written, read back and written again, and
// both texts must match. The fixtures build on one another: the first registers the kinds and
// supplies an ElementAnalysis tool, the second adds a temporary folder and a helper that runs the
// command, and the last runs that command on a copied pattern folder with one file broken. Asset
// roots, kinds, prefabs and the level cache are reached through static calls and so outlive a
// test, which is why teardown resets them.
class ShippedPatternsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterScenes(); // the game's element, skin and scenery kinds
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        toolObject = GameObject::CreateTemplate("ElementAnalysis");
        tool = toolObject->AddComponent<ElementAnalysis>();
    }
    void TearDown() override {
        // The tool is destroyed before the cache, the kinds and the prefabs are cleared, and the
        // base fixture is torn down last, roughly SetUp in reverse.
        toolObject.reset();
        engine::AssetFiles::ResetRoots();
        LevelLoader::ClearCache();
        LevelKinds::Reset();
        engine::Prefabs::Clear();
        EngineFixture::TearDown();
    }

    static std::unique_ptr<GameObject> Read(const std::string& text, const std::string& name = "Level") {
        return testing_support::ReadLevelText(text, name);
    }
    static std::string Written(const GameObject& tree) { return testing_support::WrittenLevelText(tree); }

    std::unique_ptr<GameObject> toolObject;
    // Points at a component of toolObject, so it must not be used once TearDown has reset that
    // object.
    ElementAnalysis* tool = nullptr;
};

TEST_F(ShippedPatternsTest, EveryShippedLevelReadsBackAsTheSameLevelOnceWritten) {
    const std::vector<int> levels = LevelLoader::LevelNumbers();
    // With an empty list the loop below would pass without checking a single level.
    ASSERT_FALSE(levels.empty());
    for (const int n : levels) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const std::shared_ptr<const GameObject> original = LevelLoader::Load(n);
        ASSERT_NE(original, nullptr);
        const std::string text = Written(*original);
        const auto again = Read(text, "Level" + std::to_string(n));
        ASSERT_NE(again, nullptr);
        // Comparing the trees catches what the texts alone would hide: a field the writer drops is
        // missing from both texts, which then still agree.
        EXPECT_EQ(testing_support::TreeDifference(*original, *again), "");
        EXPECT_EQ(Written(*again), text);
    }
}

TEST_F(ShippedPatternsTest, ThePatternFilesLoadAndEveryColourPatternCanBePaidFor) {
    std::string error;
    ASSERT_TRUE(PatternFiles::Load(*tool, error)) << error;
    ASSERT_NE(tool->levelPrefab.Get(), nullptr);
    ASSERT_NE(tool->megaKicker.Get(), nullptr);
    // Every road a level's worth of running: 30 to 60 s at 10 m/s.
    for (const auto& road : tool->groupPaths) {
        // The roads come straight from the file, so their spaced points are computed before Length
        // is read.
        road.Get()->CalculateEvenlySpacedPoints();
        EXPECT_GE(road->Length(), 300.0f) << road->GetGameObject()->Name();
        EXPECT_LE(road->Length(), 600.0f) << road->GetGameObject()->Name();
    }
    // The bound is strict here and for the baby patterns: a total of 0 fails, and the message
    // names the pattern.
    for (const auto& group : tool->colorPatterns)
        EXPECT_GT(ElementAnalysis::GetTotalMinColor(*group.Get()), 0.0f) << group->GetGameObject()->Name();
    for (const auto& group : tool->babyPatterns)
        EXPECT_GT(ElementAnalysis::GetRescueCount(*group.Get()), 0) << group->GetGameObject()->Name();
}

// Three difficulties with three seeds each give nine levels. They are compared as text, since the
// generated tree carries no file to compare with.
TEST_F(ShippedPatternsTest, GeneratedLevelsAreWrittenAndReadBackAsTheSameLevel) {
    std::string error;
    ASSERT_TRUE(PatternFiles::Load(*tool, error)) << error;
    for (const float difficulty : {0.0f, 0.5f, 1.0f}) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::to_string(difficulty) + " seed " + std::to_string(seed));
            // Seeding inside the loop makes a failing pair repeatable on its own, whatever the
            // earlier levels drew from the generator.
            engine::Random::Seed(seed);
            const std::unique_ptr<GameObject> level = tool->GenerateLevel(difficulty);
            ASSERT_NE(level, nullptr);
            const std::string text = Written(*level);
            const auto again = Read(text);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(Written(*again), text);
            // The road comes first, at the origin; the level template's finish follows.
            const GameObject& road = *again->Child(0);
            EXPECT_NE(road.GetComponent<RoadCreator::GroupPath>(), nullptr);
            EXPECT_EQ(road.GetTransform().LocalPosition(), engine::Vec3::Zero());
            // The finish is looked up from the end, because the number of children between it and
            // the road may vary with difficulty and seed.
            EXPECT_EQ(again->Child(again->ChildCount() - 1)->Name(), "Finish");
        }
    }
}

// Adds a temporary folder for the command's output, made after the base setup and removed before
// the base teardown.
class GenerationCommandTest : public ShippedPatternsTest {
protected:
    void SetUp() override {
        ShippedPatternsTest::SetUp();
        root = testing_support::MakeTempDir("generate-level");
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be deleted, so the
        // base teardown below still runs.
        std::filesystem::remove_all(root, ec);
        ShippedPatternsTest::TearDown();
    }

    // Empties both streams first, so the checks after a call see the output of that call alone,
    // then seeds the generator and returns the command's exit code: 0 for a written level, 1 for a
    // failure.
    int Run(float difficulty, uint32_t seed, const std::filesystem::path& file) {
        out.str("");
        err.str("");
        engine::Random::Seed(seed);
        return LevelGeneration::Run(difficulty, file.string(), out, err);
    }

    std::filesystem::path root;
    std::ostringstream out;
    std::ostringstream err;
};

// Three runs share the difficulty 0.4 and differ in seed: 5, 5 and 6. The first two files must be
// equal and the third must not.
TEST_F(GenerationCommandTest, WritesALevelThatLoadsAndTheSameSeedWritesTheSameOne) {
    const auto first = root / "a.json";
    ASSERT_EQ(Run(0.4f, 5, first), 0) << err.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the length that follows is left open.
    EXPECT_EQ(out.str().rfind(first.string() + ": 2 parts, length ", 0), 0u) << out.str();
    EXPECT_EQ(err.str(), "");
    const auto again = root / "b.json";
    ASSERT_EQ(Run(0.4f, 5, again), 0) << err.str();
    const auto other = root / "c.json";
    ASSERT_EQ(Run(0.4f, 6, other), 0) << err.str();
    const std::optional<std::string> a = engine::FileIO::ReadFile(first);
    // Without this check two failed reads would both be empty optionals and compare equal.
    ASSERT_TRUE(a);
    EXPECT_EQ(a, engine::FileIO::ReadFile(again));
    EXPECT_NE(a, engine::FileIO::ReadFile(other));
    // It is a level as the game reads levels.
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::copy_file(first, root / "Levels" / "Level1.json");
    // The temporary folder becomes the sole root, so the shipped first level cannot stand in for
    // the generated one.
    engine::AssetFiles::SetRoots({root});
    std::string error;
    EXPECT_NE(LevelLoader::Load(1, error), nullptr) << error;
}

// A pattern folder with one file replaced, and the line the command fails with.
struct BrokenPatterns {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // has to be unique and free of spaces and punctuation.
    const char* name;
    const char* file; // below Patterns/, without .json; empty: removed
    // An empty string deletes the file; it does not leave an empty one behind.
    std::string text;
    std::string expected; // the error line after "Patterns/"
};

// Adding the parameter interface to the existing fixture gives the cases the temporary folder and
// Run as well.
class BrokenPatternFiles : public GenerationCommandTest,
                           public testing::WithParamInterface<BrokenPatterns> {};

TEST_P(BrokenPatternFiles, StopTheCommandWithOneLine) {
    const BrokenPatterns& c = GetParam();
    // The whole folder is copied so that the one file changed below is the single difference from
    // the shipped patterns.
    std::filesystem::copy(std::filesystem::path(BABYRUN_SOURCE_ASSETS) / "Patterns", root / "Patterns");
    const auto file = root / "Patterns" / (std::string(c.file) + ".json");
    if (c.text.empty()) {
        std::filesystem::remove(file);
    } else {
        // Opening the stream truncates the copied file, and the temporary closes at the end of the
        // statement, so the new text is on disk before the command runs.
        std::ofstream(file) << c.text;
    }
    engine::AssetFiles::SetRoots({root});
    EXPECT_EQ(Run(0.5f, 1, root / "out.json"), 1);
    EXPECT_EQ(out.str(), "");
    std::string line = err.str();
    const size_t at = line.find("Patterns/");
    ASSERT_NE(at, std::string::npos) << line;
    // Comparing through to the end of the output, newline included, also proves that no second
    // line follows. What stands before the folder name is not compared.
    EXPECT_EQ(line.substr(at), "Patterns/" + c.expected + "\n");
    EXPECT_FALSE(std::filesystem::exists(root / "out.json"));
}

// A straight stretch 400 long, for the cases where the number or place of the stretches matters
// and not what they hold.
const std::string ROAD = R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 400]]}})";
// Wraps the parts in a complete header, so the reader gets past fields such as snakeLength and the
// error comes from the parts.
std::string Level(const std::string& parts) {
    return R"({"format": 1, "snakeLength": 1, "theme": "BlueCity", "parts": [)" + parts + "]}";
}
// Builds a level with one stretch that holds the given elements. An empty string yields an empty
// elements array, which is what the Empty case needs.
std::string Shelf(const std::string& elements) {
    return Level(R"({"kind": "GroupPath", "fields": {"points": [[0, 0, 0], [0, 0, 100]]}, "elements": [)" +
                 elements + "]}");
}

// Indexes in the expected lines count from 0: in FlightAmongRoads the AirLine stands between two
// roads and is therefore parts[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPatternFiles,
    testing::Values(
        BrokenPatterns{"Missing", "Roads", "", "Roads.json: $: missing (no such file in the asset folders)"},
        BrokenPatterns{"NotALevel", "ColorPatterns", R"({"format": 1})",
                       "ColorPatterns.json: snakeLength: missing; expected an integer"},
        BrokenPatterns{"FlightAmongRoads", "Roads",
                       Level(ROAD + R"(, {"kind": "AirLine", "fields": {"length": 30}}, )" + ROAD),
                       "Roads.json: parts[1]: expected a road stretch (GroupPath)"},
        BrokenPatterns{
            "TwoShelves", "BabyPatterns", Level(ROAD + ", " + ROAD),
            "BabyPatterns.json: parts: expected one road stretch (GroupPath) that holds the patterns"},
        BrokenPatterns{
            "NotAGroup", "BlockPatterns", Shelf(R"({"kind": "GroupElement"}, {"kind": "SimpleObstacle"})"),
            "BlockPatterns.json: parts[0].elements: expected only GroupElements (a pattern is a group), "
            "got SimpleObstacle"},
        BrokenPatterns{"Empty", "SinglePatterns", Shelf(""),
                       "SinglePatterns.json: parts[0].elements: expected at least one pattern"}),
    [](const testing::TestParamInfo<BrokenPatterns>& info) { return info.param.name; });

} // namespace
