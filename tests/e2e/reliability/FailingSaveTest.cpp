// A save that fails every frame (the save file's name is taken by a folder): the series plays
// on, and the console gets the failure once with a count of its repeats, not a line a frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

TEST(FailingSaveTest, ASaveFailingEveryFrameIsReportedWithItsRepeatsCounted) {
    const fs::path data = testing_support::MakeTempDir("babyrun-failing-save");
    fs::create_directories(data / "user.dat" / "in the way");
    const testing_support::ProgramOutput output =
        testing_support::RunProgram({"--headless", "--autoplay", "--runs", "2", "--data-dir", data.string(),
                                     "--assets", BABYRUN_SOURCE_ASSETS});
    EXPECT_EQ(output.status, 0) << "the game plays on";

    int failures = 0;
    int counted = 0;
    std::istringstream errors(output.errors);
    for (std::string line; std::getline(errors, line);) {
        if (line.find("Cannot write " + (data / "user.dat").string()) == std::string::npos) continue;
        ++failures;
        counted += line.find(" (repeated ") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(failures, 2) << output.errors;
    // Other lines in between (the run's state changes) end a stretch of repeats: a few lines
    // a run, where one a frame would be thousands.
    EXPECT_LE(failures, 15) << output.errors;
    EXPECT_GE(counted, 1) << output.errors;
    fs::remove_all(data);
}

} // namespace
