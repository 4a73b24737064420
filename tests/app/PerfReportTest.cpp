// The perf report's own bookkeeping: each frame's facts and allocations reach the frame file in
// order, the summary names the allocations only when the program counts them, and a file that
// cannot be written is reported.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PerfReport.h"
#include "support/EngineFixture.h"

namespace {

// Drives a PerfReport by hand through one or two frames, with a global counter standing in for the
// program's allocation count, and checks the file and the summary that come out. The count
// function is installed statically and so outlasts any one report: SetUp zeroes the counter and
// installs it, TearDown takes it out again. Lines and Cells split the written file for comparison.
int64_t g_fakeAllocations = 0;
int64_t FakeCount() { return g_fakeAllocations; }

// A file that cannot be opened gives an empty list, which the caller's size check then catches.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The comma-separated cells of a frame line.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

class PerfReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_fakeAllocations = 0;
        PerfReport::CountAllocationsWith(&FakeCount);
    }
    void TearDown() override { PerfReport::CountAllocationsWith(nullptr); }
};

TEST_F(PerfReportTest, TheFrameFileHasEachFramesFactsAndAllocationsInOrder) {
    PerfReport report;
    // Allocations before a frame and between frames are nobody's frame.
    g_fakeAllocations = 40;
    // The frame begins at 40 and ends at 43, so it counts 3. The 100 added afterwards fall between
    // frames: the second begins and ends at 143 and counts 0.
    report.BeginFrame();
    g_fakeAllocations += 3;
    report.EndFrame({12, 3400, false});
    g_fakeAllocations += 100;
    report.BeginFrame();
    report.EndFrame({7, 900, true});

    const auto file = testing_support::MakeTempDir("babyrun-perf") / "frames.csv";
    ASSERT_TRUE(report.WriteFrames(file));
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame,start_s,work_ms,playing,draw_calls,triangles,allocations");
    const auto first = Cells(lines[1]), second = Cells(lines[2]);
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(std::stod(first[1]), 0.0);
    // Cell 2, the work time, is left out because it is measured and differs from run to run; for
    // the same reason the second start time is only checked not to be negative.
    EXPECT_EQ((std::vector<std::string>{first[3], first[4], first[5], first[6]}),
              (std::vector<std::string>{"0", "12", "3400", "3"}));
    EXPECT_EQ(second[0], "1");
    EXPECT_GE(std::stod(second[1]), 0.0);
    EXPECT_EQ((std::vector<std::string>{second[3], second[4], second[5], second[6]}),
              (std::vector<std::string>{"1", "7", "900", "0"}));

    const std::string summary = report.Summary();
    EXPECT_NE(summary.find("over 2 frames"), std::string::npos) << summary;
    EXPECT_NE(summary.find("heap allocations per frame max 3, in 1 of 2 frames"), std::string::npos)
        << summary;
}

TEST_F(PerfReportTest, WithoutAnAllocationCountTheSummaryLeavesAllocationsOut) {
    // Takes out the function SetUp installed, before the report is made.
    PerfReport::CountAllocationsWith(nullptr);
    PerfReport report;
    report.BeginFrame();
    report.EndFrame({1, 2, false});
    const std::string summary = report.Summary();
    EXPECT_EQ(summary.find("allocations"), std::string::npos) << summary;
    EXPECT_NE(summary.find("peak resident memory"), std::string::npos) << summary;
}

TEST_F(PerfReportTest, AFrameFileThatCannotBeWrittenIsReported) {
    PerfReport report;
    report.BeginFrame();
    report.EndFrame({});
    // The temporary folder exists but the one inside it does not, so the file has nowhere to go
    // and WriteFrames has to return false.
    const auto missing = testing_support::MakeTempDir("babyrun-perf") / "no-such-folder" / "frames.csv";
    EXPECT_FALSE(report.WriteFrames(missing));
}

} // namespace
