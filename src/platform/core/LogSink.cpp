/*
 * Turns log calls into whole lines and folds runs of equal ones into a count, with the last line
 * and its unreported repeats kept under one mutex.
 */
#include "platform/core/LogSink.h"

namespace engine {

std::string LogSink::LineText(LogLevel level, std::string_view text, std::size_t repeats) {
    std::string line = "[";
    line.append(Log::LevelName(level)).append("] ").append(text);
    if (repeats > 0) line.append(" (repeated ").append(std::to_string(repeats)).append(" times)");
    return line.append("\n");
}

void LogSink::Write(LogLevel level, std::string_view text) {
    const std::lock_guard<std::mutex> hold(mutex_);
    const Clock::time_point now = Clock::now();
    if (known_ && level == level_ && text == text_) {
        // The wait restarts with the first repeat after each report. It is checked only when a
        // repeat arrives, as no timer runs.
        if (count_ == 0) since_ = now;
        ++count_;
        if (std::chrono::duration<double>(now - since_).count() >= Log::REPEAT_REPORT_SECONDS) Report();
        return;
    }
    // Must come before level_ and text_ change, as the count belongs to the old line: A, A, A, B
    // is written as A, A (repeated 2 times), B.
    Report();
    Put(LineText(level, text, 0));
    known_ = true;
    level_ = level;
    text_.assign(text);
}

void LogSink::Flush() {
    const std::lock_guard<std::mutex> hold(mutex_);
    Report();
    known_ = false;
}

void LogSink::Report() {
    if (count_ > 0) Put(LineText(level_, text_, count_));
    count_ = 0;
}

} // namespace engine
