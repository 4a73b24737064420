#pragma once
// LogSink: one place the log's lines go (the console, the file). It writes whole lines and
// counts the repeats of the line it wrote last instead of writing them again; the count is
// written when another line comes, REPEAT_REPORT_SECONDS after the first uncounted repeat
// (Log), or at a flush.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;

    void Write(LogLevel level, std::string_view text);
    // Writes the count of the repeats not yet written and forgets the last line.
    void Flush();

    // One line as written: "[warning] text\n", with " (repeated N times)" for a count.
    static std::string LineText(LogLevel level, std::string_view text, std::size_t repeats);

protected:
    // Writes one whole line; called with `mutex_` held.
    virtual void Put(const std::string& line) = 0;
    std::mutex mutex_;

private:
    using Clock = std::chrono::steady_clock;
    void Report();

    bool known_ = false;
    LogLevel level_ = LogLevel::Info;
    std::string text_;
    std::size_t count_ = 0;
    Clock::time_point since_;
};

} // namespace engine
