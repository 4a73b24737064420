#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value settings store: ints and strings under string keys, kept in "settings.json"
// in the data folder as one flat JSON object. Loaded on first use; written by Save(), which
// the engine calls at the end of a frame and on quit.
class Settings {
public:
    // Name of the file inside the data folder.
    static constexpr std::string_view FILE_NAME = "settings.json";

    // The int under `key`; `fallback` when absent or when the key holds a string.
    static int GetInt(std::string_view key, int fallback = 0);
    // Store an int under `key`, replacing a string stored there.
    static void SetInt(std::string_view key, int value);
    // The string under `key`; `fallback` when absent or when the key holds an int.
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // Store a string under `key`, replacing an int stored there.
    static void SetString(std::string_view key, std::string_view value);
    // Whether `key` holds a value of either kind.
    static bool HasKey(std::string_view key);
    // Whether `key` holds an int / a string.
    static bool HasInt(std::string_view key);
    static bool HasString(std::string_view key);
    // Remove `key` and its value.
    static void DeleteKey(std::string_view key);
    // Remove every key.
    static void DeleteAll();

    // Write the file if something changed since the last load or save; false, with one error
    // line, when the write fails. A failed state is not retried (nor reported again) until it
    // changes once more, so a frame-by-frame caller does not flood the log.
    static bool Save();
    // Read the file again, dropping unsaved changes. A missing file gives an empty store; a
    // file that cannot be used is renamed to "settings.json.bad" with one error line, the
    // store starts empty and the result is false.
    static bool Load();
    // Whether there are changes not yet on disk.
    static bool HasUnsavedChanges();
    // Forget everything in memory; the next access loads from the current data folder.
    static void Reset();
    // The file the store reads and writes.
    static std::filesystem::path FilePath();
};

} // namespace engine
