// The game's command line: each row is a command line and what the parse holds, or that it
// is refused with an error.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    bool valid;
    bool autoplay = false;
    bool neverSteer = false;
    int level = 0; // 0: none given
    bool debugOverlay = false;
    const char* ads = "house"; // the house advert unless told otherwise
    int runs = 0;              // 0: no series
    bool novice = false;
    float difficulty = -1.0f; // -1: none given (a level is generated only with one)
    const char* out = "";
};

// A row of the level generator's options: valid, with the difficulty and the file.
Case Generate(std::vector<std::string> args, float difficulty = -1.0f, const char* out = "") {
    Case c{std::move(args), difficulty >= 0.0f};
    c.difficulty = difficulty;
    c.out = out;
    return c;
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ParsesAsDocumented) {
    const Case& c = GetParam();
    std::string error;
    const std::optional<CommandLine> cl = CommandLine::Parse(c.args, error);
    ASSERT_EQ(cl.has_value(), c.valid) << error;
    if (!cl) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(cl->autoplay, c.autoplay);
    EXPECT_EQ(cl->neverSteer, c.neverSteer);
    EXPECT_EQ(cl->level.value_or(0), c.level);
    EXPECT_EQ(cl->debugOverlay, c.debugOverlay);
    EXPECT_EQ(cl->ads, c.ads);
    EXPECT_EQ(cl->runs.value_or(0), c.runs);
    EXPECT_EQ(cl->novice, c.novice);
    EXPECT_EQ(cl->generateLevel, c.difficulty >= 0.0f);
    EXPECT_EQ(cl->difficulty.value_or(-1.0f), c.difficulty);
    EXPECT_EQ(cl->out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        Case{{}, true},
        // The bot
        Case{{"--headless", "--autoplay", "--level", "7", "--seed", "3"}, true, true, false, 7},
        Case{{"--autoplay", "--never-steer"}, true, true, true},
        Case{{"--never-steer"}, false}, // the bot's option
        // The level
        Case{{"--level", "0"}, false}, Case{{"--level", "x"}, false}, Case{{"--level"}, false},
        Case{{"--level", "12"}, true, false, false, 12},
        Case{{"--debug-overlay"}, true, false, false, 0, true},
        // Adverts
        Case{{"--ads", "none"}, true, false, false, 0, false, "none"},
        Case{{"--ads", "house"}, true, false, false, 0, false, "house"}, Case{{"--ads", "network"}, false},
        Case{{"--ads"}, false},
        // A series of runs is the bot's
        Case{{"--headless", "--autoplay", "--runs", "20"}, true, true, false, 0, false, "house", 20},
        Case{{"--runs", "20"}, false}, Case{{"--autoplay", "--runs", "0"}, false},
        Case{{"--autoplay", "--runs", "x"}, false},
        // The novice bot
        Case{{"--autoplay", "--novice", "--seed", "4"}, true, true, false, 0, false, "house", 0, true},
        Case{{"--novice"}, false}, Case{{"--autoplay", "--novice", "--never-steer"}, false},
        // The level generator: a difficulty from 0 to 1 and the file, both needed
        Generate({"--generate-level", "--difficulty", "0.35", "--out", "L31.json"}, 0.35f, "L31.json"),
        Generate({"--generate-level", "--difficulty", "1", "--out", "a.json", "--seed", "9"}, 1.0f, "a.json"),
        Generate({"--generate-level", "--out", "a.json"}), Generate({"--generate-level", "--difficulty", "0.5"}),
        Generate({"--generate-level", "--difficulty", "1.5", "--out", "a.json"}),
        Generate({"--generate-level", "--difficulty", "-0.1", "--out", "a.json"}),
        Generate({"--generate-level", "--difficulty", "half", "--out", "a.json"}),
        Generate({"--generate-level", "--difficulty", "0.5x", "--out", "a.json"}),
        Generate({"--generate-level", "--difficulty", "nan", "--out", "a.json"}),
        Generate({"--difficulty", "0.5", "--out", "a.json"}), Generate({"--out", "a.json"})));

} // namespace
