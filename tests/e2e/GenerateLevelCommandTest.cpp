// `babyrun --generate-level` as a level designer runs it: a level file and its summary line,
// the level itself on standard output when no file is named, and one error line with a
// non-zero status when the pattern files are broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/FileIO.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// Gives each test its own temporary folder, made before the test and removed after it, so no level
// or pattern file carries over.
class GenerateLevelCommandTest : public ::testing::Test {
protected:
    void SetUp() override { root = testing_support::MakeTempDir("generate-level-command"); }
    void TearDown() override {
        // With an error_code the removal reports failure through ec instead of throwing, so a
        // folder that cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
};

TEST_F(GenerateLevelCommandTest, WritesTheFileAndPrintsItsSummaryOrPrintsTheLevelItself) {
    const auto file = root / "Level31.json";
    const testing_support::ProgramOutput written = testing_support::RunProgram(
        {"--generate-level", "--difficulty", "0.3", "--seed", "4", "--out", file.string()});
    ASSERT_EQ(written.status, 0) << written.errors;
    ASSERT_EQ(written.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check that leaves the length figure open.
    EXPECT_EQ(written.lines[0].rfind(file.string() + ": 2 parts, length ", 0), 0u) << written.lines[0];

    const testing_support::ProgramOutput printed =
        testing_support::RunProgram({"--generate-level", "--difficulty", "0.3", "--seed", "4"});
    ASSERT_EQ(printed.status, 0) << printed.errors;
    std::string text;
    for (const std::string& line : printed.lines) text += line + "\n";
    // ReadFile gives an optional, so an unreadable file compares unequal to the text and fails
    // here.
    EXPECT_EQ(engine::FileIO::ReadFile(file), text) << "the same seed makes the same level";
    // Without --out the summary goes to the error stream, which keeps standard output to the level
    // alone.
    EXPECT_NE(printed.errors.find("generated level: 2 parts, length "), std::string::npos) << printed.errors;
}

TEST_F(GenerateLevelCommandTest, BrokenPatternFilesStopItWithTheirErrorLine) {
    std::filesystem::create_directories(root / "Patterns");
    // The unnamed stream closes at the end of this statement, so the broken text is on disk before
    // the program starts.
    std::ofstream(root / "Patterns" / "Level.json") << "{ not json";
    const testing_support::ProgramOutput output = testing_support::RunProgram(
        {"--generate-level", "--assets", root.string(), "--out", (root / "out.json").string()});
    EXPECT_EQ(output.status, 1);
    EXPECT_TRUE(output.lines.empty());
    EXPECT_NE(output.errors.find("Patterns/Level.json: $: expected a JSON document"), std::string::npos)
        << output.errors;
    EXPECT_FALSE(std::filesystem::exists(root / "out.json"));
}

} // namespace
