/*
 * Fans each log line out to its destinations: WriteLine weighs the verbose flag, the stderr
 * threshold and the file's level, then hands the line to the captures, the log file and the
 * console, in that order. The flag and the threshold are function-local atomics, so logging needs
 * no set-up call and works during static initialisation. Console lines and the status line share
 * the sink's mutex, which keeps them from interleaving. FormatList stands apart from the log and
 * fills the numbered placeholders for Format.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/LogCapture.h"
#include "platform/core/LogFile.h"
#include "platform/core/LogSink.h"

namespace engine {

namespace {

constexpr LogLevel DEFAULT_STDERR_LEVEL = LogLevel::Warning;

// Gives nullopt both for an unset variable and for an unknown name, so each caller picks its own
// fallback: Threshold takes the default, ApplyEnvironment keeps the current level.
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

std::atomic<bool>& VerboseFlag() {
    static std::atomic<bool> verbose{false};
    return verbose;
}

// stderr, under the terminal's status line when there is one.
class Console : public LogSink {
public:
    void SetStatus(std::string_view line) {
        const std::lock_guard<std::mutex> hold(mutex_);
        // Off a terminal status_ thus stays empty, and Put writes no escape codes into a
        // redirected stdout.
        if (!Terminal()) return;
        status_.assign(line);
        DrawStatus();
    }
    void EndStatus() {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (status_.empty()) return;
        status_.clear();
        ClearStatus();
    }
    static bool Terminal() {
        static const bool TERMINAL = isatty(fileno(stdout)) != 0;
        return TERMINAL;
    }

protected:
    // One fputs call per line, so that a line from a second thread never splits this one.
    void Put(const std::string& line) override {
        // The status goes to stdout and log lines to stderr, so each step flushes its own stream
        // before the next; otherwise the erase could reach the terminal after the line it makes
        // room for.
        if (!status_.empty()) ClearStatus();
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        if (!status_.empty()) DrawStatus();
    }

private:
    void DrawStatus() const {
        std::fputs(("\r" + status_ + "\033[K").c_str(), stdout);
        std::fflush(stdout);
    }
    static void ClearStatus() {
        std::fputs("\r\033[K", stdout);
        std::fflush(stdout);
    }
    std::string status_;
};

// Never destroyed, so that a line logged from another static's destructor still finds it;
// what is left is reported when the process exits.
Console& TheConsole() {
    static Console* console = [] {
        auto* made = new Console();
        std::atexit([] { Log::Flush(); });
        return made;
    }();
    return *console;
}

} // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

namespace {

void WriteLine(LogLevel level, std::string_view text, bool trace) {
    // Off ranks above the other levels, so a line carrying it would pass every threshold test
    // below.
    if (level == LogLevel::Off) return;
    const bool verbose = VerboseFlag().load(std::memory_order_relaxed);
    // With the threshold at Warning, an Error line passes and an Info line does not, while a trace
    // line fails at any level; verbose lets all of them through.
    const bool toStderr = verbose || (!trace && level >= Threshold().load(std::memory_order_relaxed));
    const bool toFile = LogFile::Wants(level);
    if (!toStderr && !toFile && !LogCapture::AnyActive()) return;
    LogCapture::Deliver(level, text);
    if (toFile) LogFile::Write(level, text);
    // Muting concerns the console alone: the captures and the file already have the line by now.
    if (toStderr && !LogCapture::StderrMuted()) TheConsole().Write(level, text);
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) { WriteLine(level, text, false); }

void Log::Trace(LogLevel level, std::string_view text) { WriteLine(level, text, true); }

void Log::Flush() {
    TheConsole().Flush();
    LogFile::Flush();
}

void Log::SetStderrLevel(LogLevel level) { Threshold().store(level); }

LogLevel Log::StderrLevel() { return Threshold().load(); }

void Log::ApplyEnvironment() {
    if (const auto level = LevelFromEnvironment()) SetStderrLevel(*level);
}

void Log::SetVerbose(bool verbose) { VerboseFlag().store(verbose); }

bool Log::Verbose() { return VerboseFlag().load(); }

void Log::SetStatusLine(std::string_view line) { TheConsole().SetStatus(line); }

void Log::EndStatusLine() { TheConsole().EndStatus(); }

bool Log::StatusLineShown() { return Console::Terminal(); }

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

// Goes through LevelName so that both directions share one spelling; a level missing from this
// list could not be set by name. The match is case-sensitive: "info" is found, "Info" is not.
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
    // The whole text must be consumed: "1x" stops early, "-1" does not parse as an unsigned
    // number, and a value too large for size_t reports an error.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return index;
}

} // namespace

// With "x" as the only argument, "{{{0}}}" gives "{" from the first pair, "x" from the placeholder
// and "}" from the last pair: "{x}". Inserted text is not scanned again, so braces inside an
// argument come out untouched.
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
