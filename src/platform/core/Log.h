#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/NumberText.h"

namespace engine {

// How serious a log line is. Off is only a threshold: it silences stderr, no line carries it.
enum class LogLevel { Debug, Info, Warning, Error, Off };

// The game's log: one line per call, handed to every live LogCapture, written to the log file
// of the data folder when one is open (LogFile) and to stderr as "[warning] text" from the
// console's threshold up (warnings and errors unless asked otherwise). Lines below every
// threshold cost a comparison and nothing else.
//
// A trace line (Trace) is one of the game's own running commentary (a state change, the first
// launch's missing save): it goes to the captures and the file at its level like any line, and
// to the console only when the console is verbose.
//
// As system logs do, a line that repeats the one before it is not written again: the repeats
// are counted and reported in one line, "[error] text (repeated N times)", when another line
// comes, at REPEAT_REPORT_SECONDS after the first uncounted repeat, at Flush() and at exit. A
// save that fails every frame thus costs a few lines, not one a frame. Captures still see
// every line.
//
// A status line (a progress bar redrawn in place on a terminal) stays the last line of the
// terminal: a console line written meanwhile goes above it, and the status line is drawn again.
class Log {
public:
    // Longest that repeats of a line wait before they are reported.
    static constexpr double REPEAT_REPORT_SECONDS = 30.0;

    // Write a line at the given level.
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Write a line of the game's trace at the given level (see above).
    static void Trace(LogLevel level, std::string_view text);

    // Writes the count of the repeats not yet reported, and forgets the last line (the next
    // line is written whatever it is).
    static void Flush();

    // Lines below this level do not reach stderr (captures still see them). Default Warning,
    // or what BABYRUN_LOG says.
    static void SetStderrLevel(LogLevel level);
    // The current stderr threshold.
    static LogLevel StderrLevel();
    // Read BABYRUN_LOG again (done once on first use); an unknown value leaves the level alone.
    static void ApplyEnvironment();
    // Verbose: every line reaches stderr, trace lines and debug lines included (--verbose).
    static void SetVerbose(bool verbose);
    static bool Verbose();

    // Shows `line` as the terminal's status line, redrawn in place, when stdout is a terminal
    // (nothing otherwise); EndStatusLine clears it from the terminal.
    static void SetStatusLine(std::string_view line);
    static void EndStatusLine();
    // Whether a status line can be shown: stdout is a terminal.
    static bool StatusLineShown();

    // The lower-case name used in the line prefix: "debug", "info", "warning", "error", "off".
    static std::string_view LevelName(LogLevel level);
    // The level of a lower-case name, as accepted by BABYRUN_LOG.
    static std::optional<LogLevel> LevelFromName(std::string_view name);
};

// Replace each "{N}" in `pattern` with the N-th argument; "{{" and "}}" stand for single braces.
// A placeholder with no matching argument, or one that is not a plain number, stays as written.
std::string FormatList(std::string_view pattern, const std::string_view* args, std::size_t count);

namespace format_detail {

// Text of one Format argument.
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(char c) { return std::string(1, c); }
inline std::string ToText(bool b) { return b ? "true" : "false"; }

// Integers, and floating point numbers in their shortest exact decimal form.
template <typename Number>
requires std::is_integral_v<Number> std::string ToText(Number n) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), result.ptr);
}
template <typename Number>
requires std::is_floating_point_v<Number> std::string ToText(Number n) {
    if constexpr (std::is_same_v<Number, float>)
        return ShortestText(n);
    else
        return ShortestText(double(n));
}

// Anything with a string() member, such as std::filesystem::path.
template <typename T>
requires requires(const T& t) {
    { t.string() } -> std::convertible_to<std::string>;
}
std::string ToText(const T& t) { return t.string(); }

} // namespace format_detail

// The game's "{0} and {1}" formatting: Format("lose_{0}", 12) == "lose_12".
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{format_detail::ToText(args)...};
    std::array<std::string_view, sizeof...(Args)> views{};
    for (std::size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
    return FormatList(pattern, views.data(), views.size());
}

} // namespace engine
