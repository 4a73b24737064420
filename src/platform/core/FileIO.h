#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe writes for the files the game keeps.
class FileIO {
public:
    // Reads larger than this are refused unless the caller asks for more.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 16u * 1024u * 1024u;

    // The whole content of a regular file; nullopt when it is missing, unreadable, not a
    // regular file or larger than maxBytes. Silent: the caller knows what the file was for.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes = DEFAULT_MAX_BYTES);
    // Replace the file with `bytes` so that a crash leaves either the old or the new content:
    // a temporary file in the same folder is written, then renamed over the target. With
    // flushToDisk the data and the rename are also flushed to the disk (milliseconds), which
    // guards against a power cut as well; without, a crash of the process still never leaves
    // half a file. On failure the temporary file is removed, one error line is logged, the
    // old file is untouched and the result is false.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool flushToDisk = true);
    // Rename a file to its name plus `suffix`, replacing an older file of that name; false
    // when there is nothing to move or the rename fails.
    static bool KeepAside(const std::filesystem::path& path, std::string_view suffix = ".bad");
    // Whether a regular file is at `path`.
    static bool FileExists(const std::filesystem::path& path);
    // Delete the regular file at `path`; false when there was none or it could not be removed.
    static bool RemoveFile(const std::filesystem::path& path);
};

} // namespace engine
