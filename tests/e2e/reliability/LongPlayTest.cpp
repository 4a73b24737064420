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

// The series is measured over its last ten runs, each against the first play of its level file.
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
    int played = 0; // the level file the run played
    int frames = 0;
    double simUsPerFrame = 0;
    int64_t residentKb = 0;
};

std::optional<RunFigures> FiguresOf(const std::string& line) {
    static const std::regex RESULT(
        R"(^result: win level=\d+ played=(\d+) .* frames=(\d+) sim_us_per_frame=(\d+) rss_kb=(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, RESULT)) return std::nullopt;
    return RunFigures{std::stoi(m[1]), std::stoi(m[2]), std::stod(m[3]), std::stoll(m[4])};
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

// How much dearer a frame of each late run is than a frame of the first play of its level file,
// the least over the late runs. A cost that grows with the runs played raises every late run;
// the processor time of a run on a shared machine (tests side by side, a virtual machine's
// host) swings by half either way from one run to the next, and raises only the runs a busy
// moment falls on.
double LeastGrowth(const std::vector<RunFigures>& firstPlays, const std::vector<RunFigures>& lastRuns) {
    double least = 0;
    for (size_t i = 0; i < lastRuns.size() && i < firstPlays.size(); ++i) {
        if (firstPlays[i].simUsPerFrame <= 0) continue;
        const double growth = lastRuns[i].simUsPerFrame / firstPlays[i].simUsPerFrame;
        least = (least == 0 || growth < least) ? growth : least;
    }
    return least;
}

// The first play of each level that the given runs play, in the same order. Levels differ in
// what a frame costs (the later ones are denser), and a series draws its late levels at random,
// so a late run is weighed against the same level file played early (by the profile's level
// alone, which rises every run, each late run would be weighed against itself).
std::vector<RunFigures> FirstPlaysOf(const std::vector<RunFigures>& played,
                                     const std::vector<RunFigures>& runs) {
    std::vector<RunFigures> first;
    for (const RunFigures& run : runs) {
        const auto it = std::find_if(played.begin(), played.end(),
                                     [&](const RunFigures& p) { return p.played == run.played; });
        if (it != played.end()) first.push_back(*it);
    }
    return first;
}

TEST(LongPlayTest, FrameCostAndMemoryStayFlatOverASeries) {
    const int runs = testing_support::EnvironmentNumber("BABYRUN_LONG_PLAY_RUNS", 100);
    // Memory is measured from the run after every level has been read once (or from
    // BABYRUN_LONG_PLAY_SETTLE).
    const int settle = testing_support::EnvironmentNumber("BABYRUN_LONG_PLAY_SETTLE",
                                                          std::max(WINDOW, ShippedLevelCount() + 1));
    ASSERT_GE(settle, 1);
    ASSERT_GE(runs, settle + WINDOW);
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
    // The series plays every level file once before it draws at random, so each late run has
    // a first play among the runs before the last ten.
    const std::vector<RunFigures> earlier(played.begin(), played.end() - WINDOW);
    const std::vector<RunFigures> firstPlays = FirstPlaysOf(earlier, lastRuns);
    ASSERT_EQ(firstPlays.size(), lastRuns.size()) << "a late run plays a level file not played before";
    const double first = CostPerFrame(firstPlays);
    const double last = CostPerFrame(lastRuns);
    const double growth = LeastGrowth(firstPlays, lastRuns);
    const int64_t settled = played[size_t(settle - 1)].residentKb;
    int64_t highest = settled;
    for (auto it = played.begin() + settle; it != played.end(); ++it)
        highest = std::max(highest, it->residentKb);
    std::cout << "long play: " << runs << " runs; simulation per frame " << std::lround(first)
              << " us in the first plays of the last ten runs' levels, " << std::lround(last)
              << " us in the last ten (x" << last / first << ", each run against its level's first play: x"
              << growth << " at the least); resident memory " << settled / 1024 << " MB after run " << settle
              << ", at most " << highest / 1024 << " MB after it (+" << (highest - settled) << " kB)"
              << std::endl;
    EXPECT_LE(growth, MAX_COST_GROWTH);
    EXPECT_LE(highest - settled, MAX_MEMORY_GROWTH_KB);
}

} // namespace
