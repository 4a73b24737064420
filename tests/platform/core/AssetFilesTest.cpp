/*
 * Checks how asset names become files across an ordered list of root folders: which root and
 * extension win, which names are refused, how listings merge and sort, and where the default root
 * comes from. The fixture points the shared root list and the data folder into a fresh temporary
 * tree and undoes both afterwards. A test first writes its files with Put and then asks AssetFiles
 * by name, mostly without the extension. The natural order test needs no files and runs without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AssetFiles.h"
#include "platform/core/DataFolder.h"
#include "platform/core/LogCapture.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two asset roots, "first" searched before "second", in a fresh folder per test.
class AssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::MakeTempDir("babyrun-assets");
        DataFolder::SetOverride(folder / "data");
        first = folder / "first";
        second = folder / "second";
        // Neither folder exists yet; Put makes them on demand. In AddRootSearchesAfterTheOthers
        // the search therefore has to pass over a first root that is not on disk.
        AssetFiles::SetRoots({first, second});
    }
    void TearDown() override {
        // Roots and override are static state shared by the whole test program, so leaving them
        // set would send later tests to a deleted folder.
        AssetFiles::ResetRoots();
        DataFolder::SetOverride({});
        fs::remove_all(folder);
    }

    // Write a file below `root`, making its folders.
    static void Put(const fs::path& root, const std::string& name, const std::string& text = "x") {
        // An ofstream makes no folders and fails silently without them, so the parents come first.
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }

    fs::path folder, first, second;
};

TEST_F(AssetFilesTest, TheFirstRootHoldingTheAssetWins) {
    Put(first, "Levels/Level1.json", "from first");
    Put(second, "Levels/Level1.json", "from second");
    Put(second, "Levels/Level2.json", "only in second");

    EXPECT_EQ(AssetFiles::Find("Levels/Level1", {".json"}), first / "Levels/Level1.json");
    EXPECT_EQ(AssetFiles::Find("Levels/Level2", {".json"}), second / "Levels/Level2.json");
    EXPECT_EQ(AssetFiles::ReadText("Levels/Level1", ".json"), "from first");
    EXPECT_EQ(AssetFiles::ReadText("Levels/Level2", ".json"), "only in second");
    EXPECT_FALSE(AssetFiles::Find("Levels/Level3", {".json"}));
    // The file is in both roots, but as .json: the extension is part of the match.
    EXPECT_FALSE(AssetFiles::ReadText("Levels/Level1", ".txt"));
}

TEST_F(AssetFilesTest, ExtensionsAreTriedInOrderWithinEachRoot) {
    Put(first, "Sounds/gem.ogg");
    Put(second, "Sounds/gem.wav");
    Put(second, "Sounds/DM-CGS-46.wav");
    Put(second, "Sounds/DM-CGS-46.ogg");

    // A root earlier in the list beats an extension earlier in the list.
    EXPECT_EQ(AssetFiles::Find("Sounds/gem", {".wav", ".ogg"}), first / "Sounds/gem.ogg");
    // With both files in one root the extension list decides, so swapping the list swaps the
    // answer.
    EXPECT_EQ(AssetFiles::Find("Sounds/DM-CGS-46", {".wav", ".ogg"}), second / "Sounds/DM-CGS-46.wav");
    EXPECT_EQ(AssetFiles::Find("Sounds/DM-CGS-46", {".ogg", ".wav"}), second / "Sounds/DM-CGS-46.ogg");
    // An empty extension takes the name as it stands.
    EXPECT_EQ(AssetFiles::Find("Sounds/gem.ogg", {""}), first / "Sounds/gem.ogg");
    EXPECT_FALSE(AssetFiles::Find("Sounds", {""})) << "a folder is not an asset";
}

TEST_F(AssetFilesTest, NamesThatWouldLeaveTheRootsAreRejected) {
    // Real files at the places the bad names point to, so that only the check can stop them.
    Put(folder, "secret.json");
    // "./Levels/Level1" and "Levels/./Level1" would lead to this file inside the root, yet they
    // are refused too: a dot segment is rejected wherever it ends up.
    Put(first, "Levels/Level1.json");
    for (const char* name : {"../secret", "Levels/../../secret", "..", "/etc/hostname", "./Levels/Level1",
                             "Levels/./Level1", ""}) {
        EXPECT_FALSE(AssetFiles::IsSafeName(name)) << name;
        EXPECT_FALSE(AssetFiles::Find(name, {".json", ""})) << name;
    }
    // Joining an absolute path with operator/ discards the root on its left, so without the check
    // this would reach secret.json directly.
    EXPECT_FALSE(AssetFiles::Find((folder / "secret").string(), {".json"}));
    EXPECT_TRUE(AssetFiles::List("..", ".json").empty());
    EXPECT_TRUE(AssetFiles::List("/", ".json").empty());
    // Dots count against a name when they form a whole segment; "a..b" is an ordinary name.
    for (const char* name : {"Levels/Level1", "Sounds/DM-CGS-46", "AdsSetting", "a..b"})
        EXPECT_TRUE(AssetFiles::IsSafeName(name)) << name;
}

TEST_F(AssetFilesTest, ListMergesTheRootsInNaturalOrder) {
    for (const char* name : {"Level10", "Level2", "Level1"})
        Put(first, std::string("Levels/") + name + ".json");
    for (const char* name : {"Level2", "Level11", "Level3"})
        Put(second, std::string("Levels/") + name + ".json");
    Put(second, "Levels/notes.txt");
    Put(second, "Levels/Sub/Level4.json");

    // Level2 is in both roots but listed once. Plain text order would put Level10 and Level11
    // before Level2. Sub/Level4 is missing because subfolders are not searched.
    const std::vector<std::string> expected = {"Level1", "Level2", "Level3", "Level10", "Level11"};
    EXPECT_EQ(AssetFiles::List("Levels", ".json"), expected);
    EXPECT_EQ(AssetFiles::List("Levels", ".txt"), std::vector<std::string>{"notes"});
    EXPECT_TRUE(AssetFiles::List("Missing", ".json").empty());
}

TEST(AssetNaturalOrder, NumbersCompareByValue) {
    struct Case {
        const char* less;
        const char* more;
    };
    // Equal values fall back to a tie-break, "Level02" before "Level2", but the value goes first:
    // 2 still sorts before 003. The last row has numbers too large for 64 bits, so digit runs
    // cannot simply be converted to integers.
    const Case cases[] = {
        {"Level2", "Level10"},
        {"Level9", "Level10"},
        {"Level1", "Level1a"},
        {"Level", "Level0"},
        {"a2b3", "a2b10"},
        {"Dress2", "Dress2Model"},
        {"Level02", "Level2"},
        {"Level2", "Level003"},
        {"A", "a"},
        {"Level99999999999999999999", "Level100000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(AssetFiles::NaturalLess(c.less, c.more)) << c.less << " < " << c.more;
        EXPECT_FALSE(AssetFiles::NaturalLess(c.more, c.less)) << c.more << " !< " << c.less;
    }
    EXPECT_FALSE(AssetFiles::NaturalLess("Level7", "Level7"));
}

TEST_F(AssetFilesTest, AddRootSearchesAfterTheOthers) {
    const fs::path third = folder / "third";
    Put(second, "AdsSetting.json", "second");
    Put(third, "AdsSetting.json", "third");
    Put(third, "Dress2Model.json");
    AssetFiles::AddRoot(third);

    EXPECT_EQ(AssetFiles::Roots(), (std::vector<fs::path>{first, second, third}));
    EXPECT_EQ(AssetFiles::ReadText("AdsSetting", ".json"), "second");
    EXPECT_EQ(AssetFiles::Find("Dress2Model", {".json"}), third / "Dress2Model.json");
}

TEST_F(AssetFilesTest, TheEnvironmentChoosesTheDefaultRoot) {
    const char* saved = std::getenv("BABYRUN_ASSETS");
    // Copied, because the pointer from getenv may not survive the setenv below.
    const std::string previous = saved ? saved : "";
    setenv("BABYRUN_ASSETS", second.c_str(), 1);
    AssetFiles::ResetRoots();
    // Taken while the variable is still set, so it does not matter whether ResetRoots or Roots
    // works out the default.
    const auto roots = AssetFiles::Roots();
    if (saved)
        setenv("BABYRUN_ASSETS", previous.c_str(), 1);
    else
        unsetenv("BABYRUN_ASSETS");
    EXPECT_EQ(roots, std::vector<fs::path>{second});
}

} // namespace
} // namespace engine
