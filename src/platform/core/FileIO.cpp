#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t READ_CHUNK = 64u * 1024u;
// Enough tries to get past stale temporaries a crash left behind.
constexpr int TEMP_NAME_ATTEMPTS = 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Closes a descriptor when the write gives up half way.
class Descriptor {
public:
    explicit Descriptor(int fd_) : fd(fd_) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Close now; false when the close itself reports an error (a late write failure).
    bool Close() {
        if (fd < 0) return true;
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

std::string ErrnoText() { return std::strerror(errno); }

// A fresh name beside the target: "<name>.tmp<pid>-<n>".
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += Format(".tmp{0}-{1}", static_cast<long>(::getpid()), counter++);
    return temp;
}

// Create the temporary file; O_EXCL so that a leftover of another writer is never reused.
int CreateTemp(const std::filesystem::path& target, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        temp = TempPathFor(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Make the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Fail(const std::filesystem::path& path, const std::filesystem::path& temp, const std::string& reason) {
    if (!temp.empty()) ::unlink(temp.c_str());
    Log::Error(Format("Cannot write {0}: {1}", path, reason));
    return false;
}

} // namespace

std::optional<std::string> FileIO::ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    // Read in chunks instead of trusting the size on disk: the file may grow while we read.
    std::string content;
    char chunk[READ_CHUNK];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got > maxBytes - content.size()) return std::nullopt;
        content.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return content;
}

bool FileIO::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool flushToDisk) {
    std::filesystem::path temp;
    Descriptor fd(CreateTemp(path, temp));
    if (fd.Get() < 0) return Fail(path, {}, ErrnoText());
    if (!WriteAll(fd.Get(), bytes)) return Fail(path, temp, ErrnoText());
    if (flushToDisk && ::fsync(fd.Get()) != 0) return Fail(path, temp, ErrnoText());
    if (!fd.Close()) return Fail(path, temp, ErrnoText());
    if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, temp, ErrnoText());
    if (flushToDisk) SyncFolder(path.parent_path());
    return true;
}

bool FileIO::KeepAside(const std::filesystem::path& path, std::string_view suffix) {
    if (!FileExists(path)) return false;
    std::filesystem::path aside = path;
    aside += suffix;
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

bool FileIO::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FileIO::RemoveFile(const std::filesystem::path& path) {
    if (!FileExists(path)) return false;
    std::error_code error;
    return std::filesystem::remove(path, error);
}

} // namespace engine
