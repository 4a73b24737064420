#pragma once

#include <filesystem>
#include <string>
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

    // The lock file, held by the running game for as long as it runs.
    static constexpr std::string_view LOCK_NAME = "babyrun.lock";

    // What Claim found.
    struct Claim {
        enum class State {
            Held,    // this process holds the folder
            InUse,   // another process holds it
            Unlocked // it cannot be locked (no folder, or no locks there): played on, unguarded
        };
        State state = State::Unlocked;
        long holder = 0;    // the process that holds it, when known (InUse)
        std::string reason; // why it cannot be locked (Unlocked)
    };
    // Claims the data folder for this process, so that two instances never overwrite each
    // other's saves: an advisory lock on LOCK_NAME inside it, kept until the process ends
    // (the system lets go of it when the process dies, however it dies). Once held, the
    // temporary files that a crash of an earlier process left behind are removed, with one
    // line naming them. A later Claim lets go of the folder claimed before.
    static Claim ClaimForThisProcess();
    // Lets go of the claimed folder.
    static void Release();
};

} // namespace engine
