#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// One line as the log wrote it.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Records every log line written while it lives, whatever the stderr threshold. Captures nest:
// each live capture sees every line. Tests use it to check what the code reported.
class LogCapture {
public:
    // Whether the captured lines still go to stderr.
    enum class Stderr { Keep, Mute };

    // Start recording; with Stderr::Mute nothing reaches stderr until this capture ends.
    explicit LogCapture(Stderr stderrMode = Stderr::Keep);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line recorded so far, oldest first.
    const std::vector<LogLine>& Lines() const { return lines_; }
    // Whether some line at `level` contains `text` (an empty text matches every line).
    bool Contains(LogLevel level, std::string_view text) const;
    // How many lines at `level` contain `text` (an empty text matches every line).
    std::size_t Count(LogLevel level, std::string_view text = {}) const;
    // Forget the lines recorded so far.
    void Clear() { lines_.clear(); }

    // Whether any capture is alive (the log's fast path asks this).
    static bool AnyActive();
    // Whether a live capture mutes stderr.
    static bool StderrMuted();
    // Hand a line to every live capture.
    static void Deliver(LogLevel level, std::string_view text);

private:
    // What was recorded
    std::vector<LogLine> lines_;
    // Set for a muting capture
    Stderr stderrMode_;
};

} // namespace engine
