// --perf-report and --perf-frames on the real program, which counts its heap allocations: the
// summary line carries every figure, and the frame file has one line for each frame run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

TEST(PerfReportProgramTest, ReportsEveryFigureAndWritesEachFrame) {
    const std::filesystem::path dir = testing_support::MakeTempDir("babyrun-perf-cli");
    const auto frames = dir / "frames.csv";
    const testing_support::ProgramOutput output = testing_support::RunProgram(
        {"--headless", "--frames", "40", "--seed", "1", "--data-dir", (dir / "data").string(),
         "--perf-report", "--perf-frames", frames.string()});
    EXPECT_EQ(output.status, 0) << output.errors;
    ASSERT_FALSE(output.lines.empty());
    const std::vector<std::string>& lines = output.lines;
    const std::regex summary(
        R"(perf: first frame \d+ ms after start \(monotonic clock [0-9.]+ s\); frame work median [0-9.]+ ms, )"
        R"(p95 [0-9.]+ ms over 40 frames; .*; heap allocations per frame max \d+, in \d+ of 40 frames; )"
        R"(peak resident memory [0-9.]+ MB)");
    EXPECT_TRUE(std::regex_match(lines.back(), summary)) << lines.back();

    std::ifstream in(frames);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 41u);
    // The first frame loads the scenes: the counter must have seen it allocate.
    const std::regex first(R"(0,0\.000000,[0-9.]+,0,\d+,\d+,([1-9]\d*))");
    EXPECT_TRUE(std::regex_match(rows[1], first)) << rows[1];
    EXPECT_TRUE(std::regex_match(rows[40], std::regex(R"(39,[0-9.]+,[0-9.]+,0,\d+,\d+,\d+)"))) << rows[40];
    std::filesystem::remove_all(dir);
}

} // namespace
