#pragma once
// LogFile: the log of the last few runs, kept in the data folder: "log.txt" for this run, the
// runs before it as "log.1.txt" and "log.2.txt" (older ones go), so the folder never holds
// more than a few small files. Every line from Info up goes there (from Debug up when asked),
// trace lines included, each after the seconds since the file was opened; a run writes at most
// MAX_BYTES, then one line says the rest was left out. Repeated lines are counted as on the
// console.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr std::string_view FILE_NAME = "log.txt";
    // This run and the runs before it.
    static constexpr int KEPT_RUNS = 3;
    static constexpr std::size_t MAX_BYTES = 256 * 1024;

    // Opens the file of this run in `folder`, moving the earlier runs' files along. False, with
    // a warning, when it cannot be written: the game plays on without one.
    static bool Open(const std::filesystem::path& folder, LogLevel from = LogLevel::Info);
    // Writes what is pending and closes the file (also done at exit).
    static void Close();

    // Whether a line of `level` goes to the file: one is open, and the level is high enough.
    static bool Wants(LogLevel level);
    static void Write(LogLevel level, std::string_view text);
    static void Flush();

    // The file of this run, or an empty path while none is open.
    static std::filesystem::path Path();
    // The file of the run `back` runs before this one (0: this run) in `folder`.
    static std::filesystem::path RunFile(const std::filesystem::path& folder, int back);
};

} // namespace engine
