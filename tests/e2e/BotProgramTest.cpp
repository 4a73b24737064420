// The real program with the bot: one run headless, printing its progress bar and a final
// result line of the documented form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/FileIO.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

TEST(BotProgramTest, PlaysOneRunAndEndsWithTheResultLine) {
    struct Run {
        std::vector<std::string> options;
        int status;
        const char* outcome;
    };
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-bot-cli");
    // A short road that a block in the middle closes: lost by a run that never steers.
    const std::filesystem::path walled = data / "walled";
    std::filesystem::create_directories(walled / "Levels");
    engine::FileIO::WriteFileAtomic(walled / "Levels/Level1.json",
                                    R"({ "format": 1, "snakeLength": 2, "theme": "BlueCity", "parts": [
        { "kind": "GroupPath", "fields": { "speed": 10, "points": [[0, 0, 0], [0, 0, 80]] },
          "elements": [ { "kind": "SimpleObstacle", "fields": { "position": 30 } } ] } ] })");
    for (const Run& run : {Run{{"--level", "1"}, 0, "win"},
                           Run{{"--level", "1", "--never-steer", "--assets", walled.string()}, 1, "lose"}}) {
        SCOPED_TRACE(run.options[1]);
        std::vector<std::string> args = {"--headless", "--autoplay", "--seed",
                                         "1",          "--data-dir", data.string()};
        args.insert(args.end(), run.options.begin(), run.options.end());
        const testing_support::ProgramOutput output = testing_support::RunProgram(args);
        const std::vector<std::string>& lines = output.lines;
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(output.status, run.status);
        EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex(R"(progress \[[#.]{20}\])")))
            << lines[lines.size() - 2];
        const std::regex result(
            std::string("result: ") + run.outcome +
            R"( level=\d+ played=[1-9]\d* babies=\d+ gems=\d+ xcount=\d+ frames=\d+ sim_us_per_frame=\d+ rss_kb=[1-9]\d*)");
        EXPECT_TRUE(std::regex_match(lines.back(), result)) << lines.back();
    }
    std::filesystem::remove_all(data);
}

// The console of a first start shows no routine lines (the missing save of a first launch, the
// state changes): they are in the log file of the data folder. --verbose prints them too.
TEST(BotProgramTest, TheConsoleKeepsToProblemsAndTheLogFileHasEverything) {
    const char* saved = std::getenv("BABYRUN_LOG");
    const std::string kept = saved ? saved : "";
    unsetenv("BABYRUN_LOG"); // the program's own default
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-console");
    const auto run = [&](bool verbose) {
        std::vector<std::string> args = {"--headless", "--autoplay",
                                         "--level",    "1",
                                         "--data-dir", (data / (verbose ? "verbose" : "quiet")).string()};
        if (verbose) args.push_back("--verbose");
        return testing_support::RunProgram(args);
    };
    const testing_support::ProgramOutput quiet = run(false);
    const testing_support::ProgramOutput verbose = run(true);
    if (saved) setenv("BABYRUN_LOG", kept.c_str(), 1);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "") << "a first start says nothing on the console";
    std::ifstream file(data / "quiet" / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("[error] Cannot load game data!"), std::string::npos) << log;
    EXPECT_NE(log.find("[warning] Change state to: Play"), std::string::npos) << log;
    EXPECT_NE(verbose.errors.find("[warning] Change state to: Play"), std::string::npos) << verbose.errors;
    std::filesystem::remove_all(data);
}

} // namespace
