#include "platform/core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/LogCapture.h"

namespace engine {

namespace {

constexpr LogLevel DEFAULT_STDERR_LEVEL = LogLevel::Info;

std::optional<LogLevel> LevelFromEnvironment() {
    const char* value = std::getenv("BABYRUN_LOG");
    if (!value) return std::nullopt;
    return Log::LevelFromName(value);
}

// The stderr threshold, read from the environment the first time anyone logs.
std::atomic<LogLevel>& Threshold() {
    static std::atomic<LogLevel> threshold{LevelFromEnvironment().value_or(DEFAULT_STDERR_LEVEL)};
    return threshold;
}

// One fprintf call per line, so that a line from a second thread never splits this one.
void WriteToStderr(LogLevel level, std::string_view text, std::size_t repeats = 0) {
    const std::string_view name = Log::LevelName(level);
    if (repeats == 0) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
        return;
    }
    std::fprintf(stderr, "[%.*s] %.*s (repeated %zu times)\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data(), repeats);
}

// The last line written to stderr and the repeats of it not written yet.
class Repeats {
public:
    using Clock = std::chrono::steady_clock;

    void Write(LogLevel level, std::string_view text) {
        const std::lock_guard<std::mutex> hold(mutex_);
        const Clock::time_point now = Clock::now();
        if (known_ && level == level_ && text == text_) {
            if (count_ == 0) since_ = now;
            ++count_;
            if (std::chrono::duration<double>(now - since_).count() >= Log::REPEAT_REPORT_SECONDS) Report();
            return;
        }
        Report();
        WriteToStderr(level, text);
        known_ = true;
        level_ = level;
        text_.assign(text);
    }

    void Flush() {
        const std::lock_guard<std::mutex> hold(mutex_);
        Report();
        known_ = false;
    }

private:
    void Report() {
        if (count_ > 0) WriteToStderr(level_, text_, count_);
        count_ = 0;
    }

    std::mutex mutex_;
    bool known_ = false;
    LogLevel level_ = LogLevel::Info;
    std::string text_;
    std::size_t count_ = 0;
    Clock::time_point since_;
};

// Never destroyed, so that a line logged from another static's destructor still finds it;
// what is left is reported when the process exits.
Repeats& StderrRepeats() {
    static Repeats* repeats = [] {
        auto* made = new Repeats();
        std::atexit([] { Log::Flush(); });
        return made;
    }();
    return *repeats;
}

} // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Off) return;
    const bool toStderr = level >= Threshold().load(std::memory_order_relaxed);
    if (!toStderr && !LogCapture::AnyActive()) return;
    LogCapture::Deliver(level, text);
    if (toStderr && !LogCapture::StderrMuted()) StderrRepeats().Write(level, text);
}

void Log::Flush() { StderrRepeats().Flush(); }

void Log::SetStderrLevel(LogLevel level) { Threshold().store(level); }

LogLevel Log::StderrLevel() { return Threshold().load(); }

void Log::ApplyEnvironment() {
    if (const auto level = LevelFromEnvironment()) SetStderrLevel(*level);
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "off";
}

std::optional<LogLevel> Log::LevelFromName(std::string_view name) {
    for (const LogLevel level :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (name == LevelName(level)) return level;
    }
    return std::nullopt;
}

namespace {

// The index written between the braces of a placeholder, if it is a plain decimal number.
std::optional<std::size_t> PlaceholderIndex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::size_t index = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return index;
}

} // namespace

std::string FormatList(std::string_view pattern, const std::string_view* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        const auto index = PlaceholderIndex(pattern.substr(i + 1, close - i - 1));
        if (index && *index < count)
            out += args[*index];
        else
            out += pattern.substr(i, close - i + 1);
        i = close + 1;
    }
    return out;
}

} // namespace engine
