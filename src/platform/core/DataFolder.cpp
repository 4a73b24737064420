#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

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

} // namespace engine
