#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view GAME_FOLDER = "babyrun";

// The override of the command line; empty when none.
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

// An environment variable that is set and not empty (XDG treats empty as unset).
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// The descriptor of the claimed folder's lock file; -1 when none is claimed.
int& LockDescriptor() {
    static int fd = -1;
    return fd;
}

#if defined(F_SETLK)
// A write lock on the whole file, without waiting.
bool TryLock(int fd, long& holder) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) == 0) return true;
    const int failure = errno;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder = long(probe.l_pid);
    errno = failure;
    return false;
}
#endif

void RemoveLeftovers(const std::filesystem::path& folder, std::filesystem::file_time_type claimed) {
    const std::vector<std::string> removed = FileIO::RemoveStaleTemporaries(folder, claimed);
    if (removed.empty()) return;
    std::string names;
    for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
    Log::Info(Format("Removed {0} temporary file(s) an earlier run left in {1}: {2}", removed.size(), folder,
                     names));
}

} // namespace

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) return Override();
    if (auto dir = Environment("BABYRUN_DATA_DIR")) return *dir;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / GAME_FOLDER;
    if (auto home = Environment("HOME")) return *home / ".local" / "share" / GAME_FOLDER;
    // No home at all (a bare service account): the working directory is all that is left.
    return std::filesystem::path(GAME_FOLDER);
}

void DataFolder::SetOverride(const std::filesystem::path& path) { Override() = path; }

bool DataFolder::Ensure() {
    const std::filesystem::path path = Path();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && std::filesystem::is_directory(path, error)) return true;
    const std::string reason = error ? error.message() : "a file stands in its place";
    Log::Error(Format("Cannot create the data folder {0}: {1}", path, reason));
    return false;
}

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / name; }

DataFolder::Claim DataFolder::ClaimForThisProcess() {
    Release();
    Claim claim;
    if (!Ensure()) {
        claim.reason = "the folder cannot be created";
        return claim;
    }
    // Files last written before this moment belong to processes that are gone.
    const auto claimed = std::filesystem::file_time_type::clock::now();
    const std::filesystem::path lockPath = File(LOCK_NAME);
#if defined(F_SETLK)
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        claim.reason = Format("{0} cannot be opened: {1}", lockPath, std::strerror(errno));
        return claim;
    }
    if (!TryLock(fd, claim.holder)) {
        const int failure = errno;
        ::close(fd);
        if (failure == EACCES || failure == EAGAIN) {
            claim.state = Claim::State::InUse;
            return claim;
        }
        claim.reason = Format("{0} cannot be locked: {1}", lockPath, std::strerror(failure));
        return claim;
    }
    LockDescriptor() = fd;
    claim.state = Claim::State::Held;
#else
    claim.reason = "this platform has no file locks";
#endif
    RemoveLeftovers(Path(), claimed);
    return claim;
}

void DataFolder::Release() {
    int& fd = LockDescriptor();
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
}

} // namespace engine
