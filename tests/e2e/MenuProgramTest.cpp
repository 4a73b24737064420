// The real program through the menu front-end with the bot: from the main menu through the
// level selection into levels with the front-end's panels, one result line per level; the
// front-end's progress lasts across launches in settings.json, and the player's profile
// (user.dat) comes out of it untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

testing_support::ProgramOutput MenuLevels(const fs::path& data, int levels) {
    return testing_support::RunProgram({"--headless", "--autoplay", "--menu", "--runs",
                                        std::to_string(levels), "--seed", "7", "--data-dir", data.string()});
}

std::vector<std::string> ResultLines(const testing_support::ProgramOutput& output) {
    std::vector<std::string> results;
    for (const std::string& line : output.lines)
        if (line.rfind("result: ", 0) == 0) results.push_back(line);
    return results;
}

TEST(MenuProgramTest, TheBotPlaysLevelsThroughTheMenuAndTheProfileIsLeftAlone) {
    const fs::path data = testing_support::MakeTempDir("babyrun-menu-cli");

    // A first launch straight into the menu: two levels, no profile written.
    const testing_support::ProgramOutput first = MenuLevels(data, 2);
    EXPECT_EQ(first.status, 0) << first.errors;
    const std::vector<std::string> results = ResultLines(first);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(std::regex_search(results[0], std::regex("^result: win level=1 ")));
    EXPECT_TRUE(std::regex_search(results[1], std::regex("^result: win level=2 ")));
    ASSERT_FALSE(first.lines.empty());
    EXPECT_EQ(first.lines.back(),
              "menu-series: levels=2 wins=2 cash=90 level_number=3 level_completed=4 picked=1 prompts=0");
    EXPECT_FALSE(fs::exists(data / "user.dat"));

    // The player's own game, which writes the profile.
    const testing_support::ProgramOutput game =
        testing_support::RunProgram({"--headless", "--autoplay", "--seed", "1", "--data-dir", data.string()});
    EXPECT_EQ(game.status, 0) << game.errors;
    const std::optional<std::string> profile = engine::FileIO::ReadFile(data / "user.dat");
    ASSERT_TRUE(profile);
    const fs::file_time_type written = fs::last_write_time(data / "user.dat");

    // The next launch of the menu goes on where the first left off: level 3, 70 more cash.
    const testing_support::ProgramOutput second = MenuLevels(data, 1);
    EXPECT_EQ(second.status, 0) << second.errors;
    const std::vector<std::string> more = ResultLines(second);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_TRUE(std::regex_search(more[0], std::regex("^result: win level=3 ")));
    const auto settings = engine::ParseJson(engine::FileIO::ReadFile(data / "settings.json").value_or("{}"));
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["TotalCash"], 160);
    EXPECT_EQ((*settings)["Level Completed"], 5);
    EXPECT_EQ(engine::FileIO::ReadFile(data / "user.dat"), profile)
        << "the menu front-end changed the profile";
    EXPECT_EQ(fs::last_write_time(data / "user.dat"), written) << "the menu front-end rewrote the profile";
    fs::remove_all(data);
}

} // namespace
