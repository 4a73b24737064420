// The command line of a bot series and of the advert choice: --runs K and --ads none|house.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    bool valid;
    const char* ads; // what the parse holds when valid
    int runs;        // 0: no series
};

class SeriesCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(SeriesCommandLineTest, ParsesTheSeriesAndTheAdverts) {
    const Case& c = GetParam();
    std::string error;
    const std::optional<CommandLine> cl = CommandLine::Parse(c.args, error);
    ASSERT_EQ(cl.has_value(), c.valid) << error;
    if (!cl) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(cl->ads, c.ads);
    EXPECT_EQ(cl->runs.value_or(0), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SeriesCommandLineTest,
    ::testing::Values(Case{{}, true, "house", 0}, // the house advert unless told otherwise
                      Case{{"--ads", "none"}, true, "none", 0}, Case{{"--ads", "house"}, true, "house", 0},
                      Case{{"--ads", "network"}, false, "", 0}, Case{{"--ads"}, false, "", 0},
                      Case{{"--headless", "--autoplay", "--runs", "20"}, true, "house", 20},
                      Case{{"--runs", "20"}, false, "", 0}, // a series is the bot's
                      Case{{"--autoplay", "--runs", "0"}, false, "", 0},
                      Case{{"--autoplay", "--runs", "x"}, false, "", 0}));

} // namespace
