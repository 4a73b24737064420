#pragma once
// --perf-report: what a run cost, measured by the program itself: time from process start to
// the first presented frame, the work time of each frame (simulation and drawing, without the
// wait for the display), draw calls and triangles per frame, heap allocations per frame and
// the peak resident memory. --perf-frames FILE also writes every frame's figures, one line a
// frame, for scripts that read a part of the run (bench/against-floor reads them).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PerfReport {
public:
    // What the frame drew and whether a run was playing in it.
    struct FrameFacts {
        int drawCalls = 0;
        int64_t triangles = 0;
        bool playing = false;
    };

    // Call as early as possible in main(): the start of the process.
    static void MarkProcessStart();
    // The program's count of heap allocations so far (see platform/core/AllocationCounter.h);
    // without one the report leaves the allocations out.
    static void CountAllocationsWith(int64_t (*count)());

    PerfReport();

    // Around each frame's Step().
    void BeginFrame();
    void EndFrame(const FrameFacts& facts);

    // One line with every figure.
    std::string Summary() const;
    // Every frame: a header line, then "frame,start_s,work_ms,playing,draw_calls,triangles,
    // allocations" a frame (start_s from the first frame's start). False when it cannot be written.
    bool WriteFrames(const std::filesystem::path& path) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Frame {
        double startS = 0;
        double workMs = 0;
        int drawCalls = 0;
        int64_t triangles = 0;
        int64_t allocations = 0;
        bool playing = false;
    };

    Clock::time_point frameStart;
    Clock::time_point firstStart;
    int64_t allocationsAtStart = 0;
    double firstFrameMs = -1;
    double firstFrameMonotonicS = 0;
    std::vector<Frame> frames;
};
