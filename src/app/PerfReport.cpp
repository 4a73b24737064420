/*
 * Keeps one record per frame and turns the records into a summary line or a CSV table. BeginFrame
 * notes the time and the allocation count, and EndFrame takes the differences and appends a
 * record, so the two must be called in pairs. The process start and the allocation counter are
 * shared by all reports and should be set before the first frame.
 */
#include "app/PerfReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
// Set during static initialisation, so there is a usable start even before MarkProcessStart
// replaces it.
std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();
int64_t (*g_countAllocations)() = nullptr;

template <class T>
T Percentile(std::vector<T> values, double p) {
    if (values.empty()) return T{};
    const size_t i = std::min(values.size() - 1, size_t(std::llround(p * double(values.size() - 1))));
    std::nth_element(values.begin(), values.begin() + long(i), values.end());
    return values[i];
}

// One figure of every frame.
template <class Field>
auto Column(const auto& frames, Field field) {
    // The member access yields a const reference, which decay_t strips to get a storable type;
    // decltype never evaluates front(), so no frames is fine.
    std::vector<std::decay_t<decltype(frames.front().*field)>> out;
    out.reserve(frames.size());
    for (const auto& f : frames) out.push_back(f.*field);
    return out;
}

int64_t AllocationsNow() { return g_countAllocations ? g_countAllocations() : 0; }
} // namespace

void PerfReport::MarkProcessStart() { g_processStart = Clock::now(); }

void PerfReport::CountAllocationsWith(int64_t (*count)()) { g_countAllocations = count; }

// Room for 4096 frames before the vector has to grow.
PerfReport::PerfReport() { frames.reserve(4096); }

void PerfReport::BeginFrame() {
    frameStart = Clock::now();
    // Holds until a frame is recorded, so the first record starts at 0 s.
    if (frames.empty()) firstStart = frameStart;
    allocationsAtStart = AllocationsNow();
}

void PerfReport::EndFrame(const FrameFacts& facts) {
    const auto now = Clock::now();
    // Read before push_back, so growth of the vector is not charged to the frame.
    const int64_t allocations = AllocationsNow() - allocationsAtStart;
    // Negative means no frame has ended yet; only the first one sets these two.
    if (firstFrameMs < 0) {
        firstFrameMs = std::chrono::duration<double, std::milli>(now - g_processStart).count();
        firstFrameMonotonicS = std::chrono::duration<double>(now.time_since_epoch()).count();
    }
    // The values follow the order of Frame's members; triangles and allocations share a type, so
    // swapping them would still compile.
    frames.push_back({std::chrono::duration<double>(frameStart - firstStart).count(),
                      std::chrono::duration<double, std::milli>(now - frameStart).count(), facts.drawCalls,
                      facts.triangles, allocations, facts.playing});
}

std::string PerfReport::Summary() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0; // Linux reports kilobytes
    const auto work = Column(frames, &Frame::workMs);
    const auto calls = Column(frames, &Frame::drawCalls);
    const auto triangles = Column(frames, &Frame::triangles);
    const auto allocations = Column(frames, &Frame::allocations);
    const int maxCalls = calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
    const int64_t maxTriangles =
        triangles.empty() ? 0 : *std::max_element(triangles.begin(), triangles.end());
    const int64_t maxAllocations =
        allocations.empty() ? 0 : *std::max_element(allocations.begin(), allocations.end());
    const auto allocating =
        std::count_if(allocations.begin(), allocations.end(), [](int64_t a) { return a > 0; });
    char allocationText[160] = "";
    // Without a counter the text stays empty and adds nothing to the line.
    if (g_countAllocations)
        std::snprintf(allocationText, sizeof allocationText,
                      "; heap allocations per frame max %lld, in %ld of %zu frames",
                      static_cast<long long>(maxAllocations), long(allocating), frames.size());
    char line[900];
    std::snprintf(
        line, sizeof line,
        "perf: first frame %.0f ms after start (monotonic clock %.6f s); frame work median %.2f ms, "
        "p95 %.2f ms over %zu frames; draw calls per frame median %d, max %d; triangles per frame "
        "median %lld, max %lld%s; peak resident memory %.1f MB",
        firstFrameMs, firstFrameMonotonicS, Percentile(work, 0.5), Percentile(work, 0.95), frames.size(),
        Percentile(calls, 0.5), maxCalls, static_cast<long long>(Percentile(triangles, 0.5)),
        static_cast<long long>(maxTriangles), allocationText, peakMb);
    return line;
}

bool PerfReport::WriteFrames(const std::filesystem::path& path) const {
    std::ofstream out(path);
    if (!out) return false;
    out << "frame,start_s,work_ms,playing,draw_calls,triangles,allocations\n";
    char line[160];
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        std::snprintf(line, sizeof line, "%zu,%.6f,%.3f,%d,%d,%lld,%lld\n", i, f.startS, f.workMs,
                      f.playing ? 1 : 0, f.drawCalls, static_cast<long long>(f.triangles),
                      static_cast<long long>(f.allocations));
        out << line;
    }
    // Pushes buffered rows out now, so that a failed write shows in the result rather than being
    // lost when the stream closes.
    out.flush();
    return bool(out);
}
