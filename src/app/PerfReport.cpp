#include "app/PerfReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {
std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

template <class T>
T Percentile(std::vector<T> values, double p) {
    if (values.empty()) return T{};
    const size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + long(i), values.end());
    return values[i];
}
}  // namespace

void PerfReport::MarkProcessStart() { g_processStart = Clock::now(); }

void PerfReport::BeginFrame() { frameStart_ = Clock::now(); }

void PerfReport::EndFrame(int drawCalls, int64_t triangles) {
    const auto now = Clock::now();
    if (firstFrameMs_ < 0) firstFrameMs_ = std::chrono::duration<double, std::milli>(now - g_processStart).count();
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - frameStart_).count());
    drawCalls_.push_back(drawCalls);
    triangles_.push_back(triangles);
}

std::string PerfReport::Summary() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
    const int maxCalls = drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end());
    const int64_t maxTriangles = triangles_.empty() ? 0 : *std::max_element(triangles_.begin(), triangles_.end());
    char line[640];
    std::snprintf(line, sizeof line,
                  "perf: first frame %.0f ms after start; frame work median %.2f ms, p95 %.2f ms over %zu frames; "
                  "draw calls per frame median %d, max %d; triangles per frame median %lld, max %lld; "
                  "peak resident memory %.1f MB",
                  firstFrameMs_, Percentile(frameMs_, 0.5), Percentile(frameMs_, 0.95), frameMs_.size(),
                  Percentile(drawCalls_, 0.5), maxCalls, static_cast<long long>(Percentile(triangles_, 0.5)),
                  static_cast<long long>(maxTriangles), peakMb);
    return line;
}
