#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t READ_CHUNK = 64u * 1024u;
constexpr std::string_view TEMP_MARK = ".tmp";
// A platform without no-follow opens (none of the game's targets) follows links.
#if defined(O_NOFOLLOW)
constexpr int NO_FOLLOW = O_NOFOLLOW;
#else
constexpr int NO_FOLLOW = 0;
#endif
// Enough tries to get past stale temporaries a crash left behind.
constexpr int TEMP_NAME_ATTEMPTS = 16;

// Closes a descriptor when the write gives up half way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Close now; false when the close itself reports an error (a late write failure).
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::string ErrnoText() { return std::strerror(errno); }

// A fresh name beside the target: "<name>.tmp<pid>-<n>".
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += Format("{0}{1}-{2}", TEMP_MARK, static_cast<long>(::getpid()), counter++);
    return temp;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name of the k-th copy kept aside: the suffix alone for the first, then with 2, 3, ...
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view suffix, int k) {
    std::filesystem::path aside = path;
    aside += suffix;
    if (k > 1) aside += std::to_string(k);
    return aside;
}

// Whether anything (a file, a folder, a dangling link) has the name.
bool Taken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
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

std::optional<std::string> FileIO::ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                            Links links) {
    const int flags = O_RDONLY | O_CLOEXEC | (links == Links::Refuse ? NO_FOLLOW : 0);
    Descriptor fd(::open(path.c_str(), flags));
    if (fd.Get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Read in chunks instead of trusting the size on disk: the file may grow while we read.
    std::string content;
    char chunk[READ_CHUNK];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        if (std::size_t(got) > maxBytes - content.size()) return std::nullopt;
        content.append(chunk, std::size_t(got));
    }
    return content;
}

bool FileIO::AppendFile(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | NO_FOLLOW, 0666));
    if (fd.Get() < 0) return false;
    return WriteAll(fd.Get(), bytes) && fd.Close();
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

std::optional<std::filesystem::path> FileIO::KeepAside(const std::filesystem::path& path,
                                                       std::string_view suffix) {
    if (!FileExists(path) && !IsLink(path)) return std::nullopt;
    int k = 1;
    while (k < MAX_KEPT_ASIDE && Taken(AsideName(path, suffix, k))) ++k;
    const std::filesystem::path aside = AsideName(path, suffix, k);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
}

bool FileIO::IsTemporaryName(std::string_view name) {
    // "<name>.tmp<pid>-<n>", with a name before the mark.
    const std::size_t mark = name.rfind(TEMP_MARK);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + TEMP_MARK.size());
    const std::size_t dash = tail.find('-');
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) &&
           AllDigits(tail.substr(dash + 1));
}

std::vector<std::string> FileIO::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                                        std::filesystem::file_time_type before) {
    std::vector<std::string> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // Only plain files of ours: a link or a folder of that name is left for the user.
        if (!IsTemporaryName(name) || !it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
        const auto written = std::filesystem::last_write_time(it->path(), ignored);
        if (ignored || written >= before) continue;
        if (std::filesystem::remove(it->path(), ignored)) removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

bool FileIO::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FileIO::IsLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

bool FileIO::RemoveFile(const std::filesystem::path& path) {
    if (!FileExists(path)) return false;
    std::error_code error;
    return std::filesystem::remove(path, error);
}

} // namespace engine
