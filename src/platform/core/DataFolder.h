#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the game keeps what it writes (settings, the save file). In order of
// precedence: the override (set from --data-dir), the environment variable BABYRUN_DATA_DIR,
// $XDG_DATA_HOME/babyrun, $HOME/.local/share/babyrun.
class DataFolder {
public:
    // The data folder as it stands now.
    static std::filesystem::path Path();
    // Use `path` from now on; an empty path removes the override.
    static void SetOverride(const std::filesystem::path& path);
    // Create the folder with its parents; false, with one error line naming it, when it
    // cannot be created or a file stands in its place.
    static bool Ensure();
    // A file directly inside the data folder.
    static std::filesystem::path File(std::string_view name);
};

} // namespace engine
