// The game's command line: each row is a command line and what the parse holds, or that it
// is refused with an error; then every option of the table as the parser reads it.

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
    float difficulty = -1.0f; // -1: no level is generated
    const char* out = "";
    bool menu = false;
};

// A row of the level generator's options: refused, or valid with the difficulty and the file.
Case Generate(std::vector<std::string> args, float difficulty = -1.0f, const char* out = "") {
    Case c{std::move(args), difficulty >= 0.0f};
    c.difficulty = difficulty;
    c.out = out;
    return c;
}

// A row of the menu front-end's option: refused, or valid with the bot and its levels.
Case Menu(std::vector<std::string> args, bool valid, bool autoplay = false, int runs = 0) {
    Case c{std::move(args), valid, autoplay};
    c.runs = runs;
    c.menu = valid;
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
    if (cl->generateLevel) {
        EXPECT_EQ(cl->difficulty, c.difficulty);
    }
    EXPECT_EQ(cl->out, c.out);
    EXPECT_EQ(cl->menu, c.menu);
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
        // A folder or a file name cannot be empty: it would read as not given
        Case{{"--data-dir", ""}, false}, Case{{"--screenshot", ""}, false},
        // The novice bot
        Case{{"--autoplay", "--novice", "--seed", "4"}, true, true, false, 0, false, "house", 0, true},
        Case{{"--autoplay", "--novice", "--never-steer"}, false},
        // The level generator: a difficulty from 0 to 1 (0.5 unless given) and the file
        Generate({"--generate-level", "--difficulty", "0.35", "--out", "L31.json"}, 0.35f, "L31.json"),
        Generate({"--generate-level", "--difficulty", "1", "--seed", "9"}, 1.0f),
        Generate({"--generate-level", "--out", "a.json"}, 0.5f, "a.json"),
        Generate({"--generate-level", "--difficulty", "1.5"}),
        Generate({"--generate-level", "--difficulty", "-0.1"}),
        Generate({"--generate-level", "--difficulty", "half"}),
        Generate({"--generate-level", "--difficulty", "0.5x"}),
        Generate({"--generate-level", "--difficulty", "nan"}),
        Generate({"--generate-level", "--difficulty", " 1"}), Generate({"--generate-level", "--out", ""}),
        Generate({"--difficulty", "0.5"}), Generate({"--out", "a.json"}),
        // The menu front-end, and its series (headless only; its levels are its own)
        Menu({"--menu"}, true), Menu({"--headless", "--autoplay", "--menu", "--runs", "3"}, true, true, 3),
        Menu({"--autoplay", "--menu"}, false), Menu({"--menu", "--level", "3"}, false)));

// The option alone, with its example argument, and with the option it goes with.
std::vector<std::string> Alone(const CommandLineOption& o) {
    std::vector<std::string> args = {o.name};
    if (o.takes != CommandLineOption::Takes::Nothing) args.push_back(o.example);
    if (!o.needs) return args;
    args.push_back(o.needs);
    for (const CommandLineOption& partner : CommandLineOptions())
        if (std::string(partner.name) == o.needs && partner.example) args.push_back(partner.example);
    return args;
}

TEST(CommandLineOptionsTest, EveryOptionParsesWithItsExampleAndNeedsWhatItSaysItTakes) {
    for (const CommandLineOption& o : CommandLineOptions()) {
        SCOPED_TRACE(o.name);
        std::string error;
        EXPECT_TRUE(CommandLine::Parse(Alone(o), error).has_value()) << error;
        if (o.alias) {
            EXPECT_TRUE(CommandLine::Parse({o.alias}, error).has_value()) << error;
        }
        if (o.needs) {
            std::vector<std::string> without = {o.name};
            if (o.example) without.push_back(o.example);
            EXPECT_FALSE(CommandLine::Parse(without, error).has_value());
            EXPECT_EQ(error, std::string(o.name) + " goes with " + o.needs);
        }
        if (o.takes == CommandLineOption::Takes::Nothing) continue;
        EXPECT_FALSE(CommandLine::Parse({o.name}, error).has_value());
        EXPECT_EQ(error, std::string(o.name) + " needs " + o.expected);
        if (o.takes != CommandLineOption::Takes::Number) continue;
        for (const long long outside : {o.min - 1, o.max + 1}) {
            std::vector<std::string> args = Alone(o);
            args[1] = std::to_string(outside);
            EXPECT_FALSE(CommandLine::Parse(args, error).has_value()) << outside;
            EXPECT_EQ(error, std::string(o.name) + " needs " + o.expected + ", got '" + args[1] + "'");
        }
    }
}

} // namespace
