// A profile whose counters stand at their largest values, as a long-lived or edited save file
// may hold them: the real program plays a series from it, every counter it raises stays at
// the top (never wrapping to a negative number) and a won run is reported as won.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/FileIO.h"
#include "profile/UserData.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

TEST(StoredProfileTest, ASeriesFromTheLargestCountersKeepsThemThere) {
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-largest");
    UserData stored;
    stored.level = stored.coins = stored.keyAmount = 2147483647;
    ASSERT_TRUE(engine::FileIO::WriteFileAtomic(data / "user.dat", stored.ToJson()));

    const testing_support::ProgramOutput output =
        testing_support::RunProgram({"--headless", "--autoplay", "--runs", "2", "--seed", "7", "--data-dir",
                                     data.string(), "--assets", BABYRUN_SOURCE_ASSETS});
    EXPECT_EQ(output.status, 0) << output.errors;
    int wins = 0;
    for (const std::string& line : output.lines)
        wins += line.rfind("result: win level=2147483647 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(wins, 2) << (output.lines.empty() ? "" : output.lines.back());
    ASSERT_FALSE(output.lines.empty());
    EXPECT_NE(output.lines.back().find(" coins=2147483647 level=2147483647 "), std::string::npos)
        << output.lines.back();

    const auto saved = UserData::FromJson(engine::FileIO::ReadFile(data / "user.dat").value_or(""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->level, 2147483647);
    EXPECT_EQ(saved->coins, 2147483647);
    std::filesystem::remove_all(data);
}

} // namespace
