/*
 * Writes the log of one run to a file and shifts the files of earlier runs along when a new one is
 * opened. Open and Close swap the single FileSink under OpenMutex, and Write, Flush and Path take
 * the same mutex, so the sink cannot vanish while in use. The lowest accepted level is a separate
 * atomic, which lets Wants turn a line away without locking.
 */
#include "platform/core/LogFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/core/LogSink.h"

namespace engine {
namespace {

class FileSink : public LogSink {
public:
    FileSink(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
    ~FileSink() override {
        // Has to happen here, before fclose and while this object is still a FileSink: Flush may
        // call the virtual Put to write a pending repeat count.
        Flush();
        std::fclose(file_);
    }
    const std::filesystem::path& Path() const { return path_; }

protected:
    void Put(const std::string& line) override {
        if (full_) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%9.3f ", seconds);
        std::string text = stamp + line;
        // With 262,100 bytes written, a 60-byte line would reach 262,160, past the limit of
        // 262,144, so the notice takes its place. full_ then drops everything after it, even lines
        // short enough to fit. The notice is built with LineText because calling Write here would
        // lock mutex_ a second time.
        if (written_ + text.size() > LogFile::MAX_BYTES) {
            text = stamp +
                   LineText(LogLevel::Warning, "The log of this run is full; later lines are left out", 0);
            full_ = true;
        }
        std::fputs(text.c_str(), file_);
        // Line by line, so that the file tells what happened up to a crash.
        std::fflush(file_);
        written_ += text.size();
    }

private:
    std::FILE* file_;
    std::filesystem::path path_;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
    std::size_t written_ = 0;
    bool full_ = false;
};

std::mutex& OpenMutex() {
    static std::mutex mutex;
    return mutex;
}
// The open file, and the lowest level it takes (Off while none is open).
std::unique_ptr<FileSink>& TheFile() {
    static auto* file = [] {
        auto* made = new std::unique_ptr<FileSink>();
        std::atexit([] { LogFile::Close(); });
        return made;
    }();
    return *file;
}
std::atomic<LogLevel>& FileLevel() {
    static std::atomic<LogLevel> level{LogLevel::Off};
    return level;
}

} // namespace

std::filesystem::path LogFile::RunFile(const std::filesystem::path& folder, int back) {
    if (back <= 0) return folder / FILE_NAME;
    return folder / ("log." + std::to_string(back) + ".txt");
}

bool LogFile::Open(const std::filesystem::path& folder, LogLevel from) {
    // Comes first so that the old sink writes its pending count and lets go of its file before
    // that file is renamed.
    Close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The earlier runs move one place along; the oldest kept one goes.
    std::filesystem::remove(RunFile(folder, KEPT_RUNS - 1), ec);
    // Works from the oldest file to the newest so that each target name is already free: with
    // three kept runs, log.1.txt becomes log.2.txt, then log.txt becomes log.1.txt.
    for (int back = KEPT_RUNS - 2; back >= 0; --back) {
        if (std::filesystem::exists(RunFile(folder, back), ec))
            std::filesystem::rename(RunFile(folder, back), RunFile(folder, back + 1), ec);
    }
    const std::filesystem::path path = RunFile(folder, 0);
    std::FILE* file = std::fopen(path.string().c_str(), "w");
    if (!file) {
        // The file level is still Off after Close, so this warning does not come back to the file.
        Log::Warning("Cannot write the log file " + path.string() + "; the log goes to the console only");
        return false;
    }
    {
        const std::lock_guard<std::mutex> hold(OpenMutex());
        TheFile() = std::make_unique<FileSink>(file, path);
        FileLevel().store(from);
    }
    return true;
}

void LogFile::Close() {
    const std::lock_guard<std::mutex> hold(OpenMutex());
    FileLevel().store(LogLevel::Off);
    TheFile().reset();
}

bool LogFile::Wants(LogLevel level) {
    const LogLevel from = FileLevel().load(std::memory_order_relaxed);
    return from != LogLevel::Off && level >= from;
}

void LogFile::Write(LogLevel level, std::string_view text) {
    const std::lock_guard<std::mutex> hold(OpenMutex());
    // The file may have been closed by another thread between the caller's Wants and this lock,
    // hence the null check. The level is not tested again here.
    if (FileSink* file = TheFile().get()) file->Write(level, text);
}

void LogFile::Flush() {
    const std::lock_guard<std::mutex> hold(OpenMutex());
    if (FileSink* file = TheFile().get()) file->Flush();
}

std::filesystem::path LogFile::Path() {
    const std::lock_guard<std::mutex> hold(OpenMutex());
    const FileSink* file = TheFile().get();
    return file ? file->Path() : std::filesystem::path();
}

} // namespace engine
