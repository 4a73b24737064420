#pragma once
// --perf-report: what a run cost, measured by the program itself: time from process start to
// the first presented frame, the work time of each frame (simulation and drawing, without the
// wait for the display), draw calls and triangles per frame and the peak resident memory.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class PerfReport {
public:
    // Call as early as possible in main(): the start of the process.
    static void MarkProcessStart();

    // Around each frame's Step().
    void BeginFrame();
    void EndFrame(int drawCalls, int64_t triangles);

    // One line with every figure.
    std::string Summary() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_;
    double firstFrameMs_ = -1;
    std::vector<double> frameMs_;
    std::vector<int> drawCalls_;
    std::vector<int64_t> triangles_;
};
