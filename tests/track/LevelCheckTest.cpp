// The level check behind --check-levels: one line per sound level, the error line of a broken
// one, gaps in the numbering, and an asset folder without levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/AssetFiles.h"
#include "support/EngineFixture.h"
#include "track/LevelCheck.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"

namespace {

// Runs the level check against a chosen asset root and compares its exit code and the exact text
// of both streams. Each test starts with an empty level cache, the default kinds and a temporary
// root with an empty Levels folder, which it may fill by copying test levels under new numbers.
// SetRoots must come before Run, because the check reads whatever the roots hold then.
class LevelCheckTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LevelLoader::ClearCache();
        LevelKinds::Reset();
        root = testing_support::MakeTempDir("level-check");
        std::filesystem::create_directories(root / "Levels");
    }
    void TearDown() override {
        // The error_code form keeps a failed removal from throwing, so the rest of the teardown
        // still runs.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        LevelLoader::ClearCache();
        EngineFixture::TearDown();
    }

    void Copy(int testLevel, int asLevel) {
        const auto name = [](int n) { return "Level" + std::to_string(n) + ".json"; };
        std::filesystem::copy_file(std::filesystem::path(BABYRUN_TEST_ASSETS) / "Levels" / name(testLevel),
                                   root / "Levels" / name(asLevel));
    }

    int Run() { return LevelCheck::Run(out, err); }

    std::filesystem::path root;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelCheckTest, EverySoundLevelGetsItsLine) {
    engine::AssetFiles::SetRoots({BABYRUN_TEST_ASSETS});
    EXPECT_EQ(Run(), 0);
    // A straight road counts half a metre more than its points span, so Level1's 120 m road reads
    // 120.5 m. Level3 adds its 40 m flight to 101 m for two roads.
    EXPECT_EQ(out.str(),
              "Level1: 1 part, length 120.5 m, 6 elements (GroupElement 6)\n"
              "Level2: 1 part, length 173.5 m, 3 elements (GroupElement 3)\n"
              // The finish flight is not part of the length.
              "Level3: 4 parts, length 141 m, 4 elements (GroupElement 4)\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(LevelCheckTest, ABrokenLevelAndAGapFailTheCheckButTheOthersArePrinted) {
    Copy(1, 1);
    std::ofstream(root / "Levels" / "Level2.json") << R"({"format": 1})";
    // Level 3 is stored as number 4, which leaves 3 missing. The gap is reported before the broken
    // file.
    Copy(3, 4);
    engine::AssetFiles::SetRoots({root});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(out.str(),
              "Level1: 1 part, length 120.5 m, 6 elements (GroupElement 6)\n"
              "Level4: 4 parts, length 141 m, 4 elements (GroupElement 4)\n");
    EXPECT_EQ(err.str(), "Levels/Level3.json: $: missing; expected levels 1 to 4 without gaps (in " +
                             root.string() + ")\n" + (root / "Levels" / "Level2.json").string() +
                             ": snakeLength: missing; expected an integer\n");
}

TEST_F(LevelCheckTest, NoLevelsAtAllIsAFailure) {
    engine::AssetFiles::SetRoots({root});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "no level files (Levels/LevelN.json) in " + root.string() + "\n");
}

} // namespace
