/*
 * Keeps a list of the captures now alive and copies each delivered line into all of them. One
 * mutex covers the list and the delivery, while two atomic counters, changed along with the list,
 * let the log ask without a lock whether a capture exists or stderr is muted. A capture registers
 * its own address, so it must stay in place until destroyed.
 */
#include "platform/core/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine {

namespace {

// The live captures, in the order they started.
std::vector<LogCapture*>& LiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Guards the list: a line may come from another thread (an audio callback) while a test's
// capture starts or ends.
std::mutex& CapturesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<int> liveCount{0};
std::atomic<int> mutingCount{0};

bool Matches(const LogLine& line, LogLevel level, std::string_view text) {
    return line.level == level && line.text.find(text) != std::string::npos;
}

} // namespace

LogCapture::LogCapture(Stderr stderrMode) : stderrMode_(stderrMode) {
    const std::lock_guard lock(CapturesMutex());
    LiveCaptures().push_back(this);
    ++liveCount;
    if (stderrMode_ == Stderr::Mute) ++mutingCount;
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(CapturesMutex());
    auto& captures = LiveCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    --liveCount;
    // A count rather than a flag: when one of two nested muting captures ends, it drops from 2 to
    // 1 and stderr stays muted.
    if (stderrMode_ == Stderr::Mute) --mutingCount;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return Matches(line, level, text); });
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return Matches(line, level, text); }));
}

bool LogCapture::AnyActive() { return liveCount.load(std::memory_order_relaxed) > 0; }

bool LogCapture::StderrMuted() { return mutingCount.load(std::memory_order_relaxed) > 0; }

void LogCapture::Deliver(LogLevel level, std::string_view text) {
    const std::lock_guard lock(CapturesMutex());
    // Each capture gets its own copy, since text is only a view. The lock also keeps a capture
    // from being destroyed during the loop.
    for (LogCapture* capture : LiveCaptures()) capture->lines_.push_back(LogLine{level, std::string(text)});
}

} // namespace engine
