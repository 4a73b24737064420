// Long play: the real program plays a headless series through every screen, and the cost of a
// frame and the memory it holds must not grow with the number of runs played. Effects or
// records that pile up from run to run show here long before a player notices.
//
// BABYRUN_LONG_PLAY_RUNS sets the length of the series (100; `make soak` plays 1,000 on the
// sanitizer build), BABYRUN_LONG_PLAY_SETTLE the run after which memory must stay flat (once
// every level has been read; under AddressSanitizer its quarantine of freed memory fills
// first, so the soak waits a tenth of the series).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// The series is measured over its last ten runs, against the first plays of the levels that
// those runs draw from.
constexpr int WINDOW = 10;

// The levels shipped: the series plays each of them once, in order, before it draws at random,
// and the game keeps every level it has read, so memory settles once all have been played.
int ShippedLevelCount() {
    int count = 0;
    const std::regex name(R"(Level[1-9][0-9]*\.json)");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BABYRUN_SOURCE_ASSETS) / "Levels"))
        count += std::regex_match(entry.path().filename().string(), name) ? 1 : 0;
    return count;
}
constexpr double MAX_COST_GROWTH = 1.3;
constexpr int64_t MAX_MEMORY_GROWTH_KB = 5 * 1024;

struct RunFigures {
    int frames = 0;
    double simUsPerFrame = 0;
    int64_t residentKb = 0;
};

std::optional<RunFigures> FiguresOf(const std::string& line) {
    static const std::regex RESULT(
        R"(^result: win level=\d+ .* frames=(\d+) sim_us_per_frame=(\d+) rss_kb=(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, RESULT)) return std::nullopt;
    return RunFigures{std::stoi(m[1]), std::stod(m[2]), std::stoll(m[3])};
}

// Simulation time per frame over some runs, each run weighted by its frames.
double CostPerFrame(const std::vector<RunFigures>& runs) {
    double micros = 0;
    double frames = 0;
    for (const RunFigures& run : runs) {
        micros += run.simUsPerFrame * run.frames;
        frames += run.frames;
    }
    return frames > 0 ? micros / frames : 0;
}

// The first plays of the levels a late run draws from. The series plays the shipped levels in
// order, run n on level n; past the last one every run draws one of the levels before the last
// at random, and the result line names the profile's level, not the one drawn. Levels differ in
// what a frame costs, so a late run is weighed against the levels it may have drawn, not
// against the first ten runs.
std::vector<RunFigures> FirstPlaysOfTheDrawnLevels(const std::vector<RunFigures>& played) {
    return {played.begin(), played.begin() + std::max(1, ShippedLevelCount() - 1)};
}

TEST(LongPlayTest, FrameCostAndMemoryStayFlatOverASeries) {
    const int runs = testing_support::EnvironmentNumber("BABYRUN_LONG_PLAY_RUNS", 100);
    // Memory is measured from the run after every level has been read once (or from
    // BABYRUN_LONG_PLAY_SETTLE).
    const int settle = testing_support::EnvironmentNumber("BABYRUN_LONG_PLAY_SETTLE",
                                                          std::max(WINDOW, ShippedLevelCount() + 1));
    ASSERT_GE(settle, 1);
    ASSERT_GE(runs, settle + WINDOW);
    ASSERT_GE(runs, ShippedLevelCount() + WINDOW) << "the last ten runs must be drawn at random";
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-long-play");
    const testing_support::ProgramOutput output =
        testing_support::RunProgram({"--headless", "--autoplay", "--runs", std::to_string(runs), "--seed",
                                     "7", "--data-dir", data.string(), "--assets", BABYRUN_SOURCE_ASSETS});
    std::filesystem::remove_all(data);
    ASSERT_EQ(output.status, 0) << (output.lines.empty() ? "" : output.lines.back()) << "\n" << output.errors;

    std::vector<RunFigures> played;
    for (const std::string& line : output.lines)
        if (const auto figures = FiguresOf(line)) played.push_back(*figures);
    ASSERT_EQ(int(played.size()), runs) << "every run is won and prints its figures";

    const std::vector<RunFigures> lastRuns(played.end() - WINDOW, played.end());
    const double first = CostPerFrame(FirstPlaysOfTheDrawnLevels(played));
    const double last = CostPerFrame(lastRuns);
    const int64_t settled = played[size_t(settle - 1)].residentKb;
    int64_t highest = settled;
    for (auto it = played.begin() + settle; it != played.end(); ++it)
        highest = std::max(highest, it->residentKb);
    std::cout << "long play: " << runs << " runs; simulation per frame " << std::lround(first)
              << " us in the first plays of the levels drawn from, " << std::lround(last)
              << " us in the last ten (x" << last / first << "); resident memory " << settled / 1024
              << " MB after run " << settle << ", at most " << highest / 1024 << " MB after it (+"
              << (highest - settled) << " kB)" << std::endl;
    EXPECT_LE(last, MAX_COST_GROWTH * first);
    EXPECT_LE(highest - settled, MAX_MEMORY_GROWTH_KB);
}

} // namespace
