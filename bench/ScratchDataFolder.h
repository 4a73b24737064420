#pragma once

// The data folder of a benchmark program: the profile it saves goes into a folder of its own
// under the temporary folder, never the player's, and the folder goes when the program ends.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/DataFolder.h"

struct ScratchDataFolder {
    explicit ScratchDataFolder(std::string_view name)
        : path(std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(::getpid()))) {
        engine::DataFolder::SetOverride(path);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path path;
};
