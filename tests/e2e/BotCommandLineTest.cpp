// The bot's command line: the options parse as documented, and the real program plays one run
// headless, printing its progress bar and a final result line of the documented form.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/FileIO.h"
#include "support/EngineFixture.h"

namespace {

// Checks the command line twice over: as parsed options, and through the built program. Each Case
// row gives arguments, whether they should parse and the values expected from them; the defaults
// let a row name only what differs, and a rejected row needs no values. RunProgram starts the
// binary through the shell and hands back its exit status and printed lines. The last test uses it
// for one won and one lost run, comparing the status and the last two lines.
struct Case {
    std::vector<std::string> args;
    bool valid;
    bool autoplay = false;
    bool neverSteer = false;
    int level = 0; // 0: none given
    bool debugOverlay = false;
};

class BotCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(BotCommandLineTest, ParsesTheBotsOptions) {
    const Case& c = GetParam();
    std::string error;
    const std::optional<CommandLine> cl = CommandLine::Parse(c.args, error);
    ASSERT_EQ(cl.has_value(), c.valid) << error;
    // A rejected line must come with a message, and there are no options left to compare.
    if (!cl) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(cl->autoplay, c.autoplay);
    EXPECT_EQ(cl->neverSteer, c.neverSteer);
    // 0 can stand for "no level given" because the table below has level 0 itself rejected.
    EXPECT_EQ(cl->level.value_or(0), c.level);
    EXPECT_EQ(cl->debugOverlay, c.debugOverlay);
}

// The values follow the order of the fields in Case. The seed in the second row is only shown to
// be accepted; its value is not compared.
INSTANTIATE_TEST_SUITE_P(
    Options, BotCommandLineTest,
    ::testing::Values(Case{{}, true},
                      Case{{"--headless", "--autoplay", "--level", "7", "--seed", "3"}, true, true, false, 7},
                      Case{{"--autoplay", "--never-steer"}, true, true, true},
                      Case{{"--never-steer"}, false}, // the bot's option
                      Case{{"--level", "0"}, false}, Case{{"--level", "x"}, false}, Case{{"--level"}, false},
                      Case{{"--level", "12"}, true, false, false, 12},
                      Case{{"--debug-overlay"}, true, false, false, 0, true}));

// Runs the program and gives back what it printed and its exit status.
int RunProgram(const std::string& args, std::vector<std::string>& lines) {
    // Error output is dropped, so only standard output reaches the lines.
    const std::string command = std::string(BABYRUN_BINARY_DIR) + "/babyrun " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    // fgets takes at most 511 characters at a time; a longer line arrives in pieces that are
    // joined in text, which is why lines are split afterwards.
    std::array<char, 512> buffer{};
    std::string text;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) text += buffer.data();
    // pclose waits for the program to end and gives a wait status, not the exit code. A program
    // ended by a signal has no exit code and yields -1 below.
    const int status = pclose(pipe);
    size_t start = 0;
    // Only text closed by a newline counts as a line: "a\nb" gives just "a".
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BotProgramTest, PlaysOneRunAndEndsWithTheResultLine) {
    struct Run {
        std::string options;
        int status;
        const char* outcome;
    };
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-bot-cli");
    // A short road that a block in the middle closes: lost by a run that never steers.
    const std::filesystem::path walled = data / "walled";
    std::filesystem::create_directories(walled / "Levels");
    engine::FileIO::WriteFileAtomic(walled / "Levels/Level1.json",
                                    R"({ "format": 1, "snakeLength": 2, "parts": [
        { "kind": "GroupPath", "fields": { "speed": 10, "points": [[0, 0, 0], [0, 0, 80]] },
          "elements": [ { "kind": "SimpleObstacle", "fields": { "position": 30 } } ] } ] })");
    // The exit status carries the outcome too: 0 for the win, 1 for the loss.
    for (const Run& run : {Run{"--level 1", 0, "win"},
                           Run{"--level 1 --never-steer --assets " + walled.string(), 1, "lose"}}) {
        SCOPED_TRACE(run.options);
        std::vector<std::string> lines;
        const int status = RunProgram(
            "--headless --autoplay --seed 1 --data-dir " + data.string() + " " + run.options, lines);
        // Must stop the test here: with fewer than two lines, the unsigned index size() - 2 would
        // wrap around.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(status, run.status);
        EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex(R"(progress \[[#.]{20}\])")))
            << lines[lines.size() - 2];
        const std::regex result(
            std::string("result: ") + run.outcome +
            R"( level=\d+ babies=\d+ gems=\d+ xcount=\d+ frames=\d+ sim_us_per_frame=\d+)");
        EXPECT_TRUE(std::regex_match(lines.back(), result)) << lines.back();
    }
    std::filesystem::remove_all(data);
}

} // namespace
