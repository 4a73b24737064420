#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe writes for the files the game keeps. The game's own files
// (the data folder's) are opened without following a symbolic link in their last component:
// a link planted there must not make the game read or write somewhere else.
class FileIO {
public:
    // Reads larger than this are refused unless the caller asks for more.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 16u * 1024u * 1024u;
    // How many copies of an unusable file KeepAside keeps beside it.
    static constexpr int MAX_KEPT_ASIDE = 10;
    // Whether an open follows a symbolic link that stands at the path itself.
    enum class Links { Follow, Refuse };

    // The whole content of a regular file; nullopt when it is missing, unreadable, not a
    // regular file, larger than maxBytes or (with Links::Refuse) a symbolic link. Silent: the
    // caller knows what the file was for.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes = DEFAULT_MAX_BYTES,
                                               Links links = Links::Follow);
    // Append `bytes` to a file, creating it; a symbolic link at the path is refused. False
    // (silent, for the caller to report) when it cannot be written.
    static bool AppendFile(const std::filesystem::path& path, std::string_view bytes);
    // Replace the file with `bytes` so that a crash leaves either the old or the new content:
    // a temporary file in the same folder is written, then renamed over the target. With
    // flushToDisk the data and the rename are also flushed to the disk (milliseconds), which
    // guards against a power cut as well; without, a crash of the process still never leaves
    // half a file. On failure the temporary file is removed, one error line is logged, the
    // old file is untouched and the result is false.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                bool flushToDisk = true);
    // Rename a file (or a link, which is not followed) out of the way, to its name plus
    // `suffix` ("user.dat.bad"), or plus a number when earlier copies are there
    // ("user.dat.bad2" up to MAX_KEPT_ASIDE): every copy is kept, the oldest first; once all
    // are taken the last one gives way to the newest. The name it now has, or nullopt when
    // there is nothing to move or the rename fails.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                                          std::string_view suffix = ".bad");
    // Remove the temporary files that WriteFileAtomic left in `folder` (a crash between the
    // write and the rename) and that were last written before `before`; the names removed.
    static std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder,
                                                           std::filesystem::file_time_type before);
    // Whether `name` is a temporary file name of WriteFileAtomic ("user.dat.tmp1234-0").
    static bool IsTemporaryName(std::string_view name);
    // Whether a regular file is at `path` (following a link).
    static bool FileExists(const std::filesystem::path& path);
    // Whether a symbolic link stands at `path` itself.
    static bool IsLink(const std::filesystem::path& path);
    // Delete the regular file at `path`; false when there was none or it could not be removed.
    static bool RemoveFile(const std::filesystem::path& path);
};

} // namespace engine
