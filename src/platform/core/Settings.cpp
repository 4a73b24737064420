#include "platform/core/Settings.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

using Value = std::variant<int, std::string>;

// The one store of the process, behind Settings' static interface.
struct Store {
    // What the game has set
    std::map<std::string, Value, std::less<>> values;
    // Whether the file has been read since the last Reset
    bool loaded = false;
    // Change counter, and the counts last written and last failed to write
    std::uint64_t revision = 0;
    std::uint64_t savedRevision = 0;
    std::uint64_t failedRevision = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Settings::Load();
    return store;
}

void Changed(Store& store) { ++store.revision; }

void Put(std::string_view key, Value value) {
    Store& store = Loaded();
    const auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value) return;
    if (it != store.values.end())
        it->second = std::move(value);
    else
        store.values.emplace(std::string(key), std::move(value));
    Changed(store);
}

template <typename T>
const T* Find(std::string_view key) {
    const Store& store = Loaded();
    const auto it = store.values.find(key);
    return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// An int member, if the number is a whole one that fits.
std::optional<int> AsInt(const Json& number) {
    constexpr auto MIN = std::numeric_limits<int>::min();
    constexpr auto MAX = std::numeric_limits<int>::max();
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(MAX) ? std::optional<int>(static_cast<int>(value))
                                                        : std::nullopt;
    }
    if (!number.is_number_integer()) return std::nullopt;
    const auto value = number.get<std::int64_t>();
    return value >= MIN && value <= MAX ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

// The values of a parsed file; members that are neither ints nor strings are dropped with a
// warning, since the next save would lose them anyway.
std::map<std::string, Value, std::less<>> ValuesOf(const Json& object) {
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, member] : object.items()) {
        if (member.is_string())
            values.emplace(key, member.get<std::string>());
        else if (const auto number = AsInt(member))
            values.emplace(key, *number);
        else
            Log::Warning(Format("{0}: ignored \"{1}\", which is neither an int nor a string",
                                Settings::FILE_NAME, key));
    }
    return values;
}

std::string Serialise(const Store& store) {
    Json object = Json::object();
    for (const auto& entry : store.values)
        std::visit([&](const auto& v) { object[entry.first] = v; }, entry.second);
    return object.dump(2) + "\n";
}

// Move an unusable file out of the way so the next save does not destroy what is in it.
void KeepBadFile(const std::filesystem::path& path, const std::string& reason) {
    const auto aside = FileIO::KeepAside(path);
    Log::Error(aside ? Format("Cannot read {0} ({1}); kept aside as {2}, starting with empty settings", path,
                              reason, *aside)
                     : Format("Cannot read {0} ({1}); could not move it aside, starting with empty settings",
                              path, reason));
}

} // namespace

int Settings::GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

void Settings::SetInt(std::string_view key, int value) { Put(key, value); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Settings::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Settings::HasKey(std::string_view key) { return Loaded().values.contains(key); }

bool Settings::HasInt(std::string_view key) { return Find<int>(key) != nullptr; }

bool Settings::HasString(std::string_view key) { return Find<std::string>(key) != nullptr; }

void Settings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    const auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    Changed(store);
}

void Settings::DeleteAll() {
    Store& store = Loaded();
    if (store.values.empty()) return;
    store.values.clear();
    Changed(store);
}

bool Settings::Save() {
    Store& store = Loaded();
    if (store.revision == store.savedRevision) return true;
    if (store.revision == store.failedRevision) return false;
    if (!DataFolder::Ensure() || !FileIO::WriteFileAtomic(FilePath(), Serialise(store))) {
        store.failedRevision = store.revision;
        return false;
    }
    store.savedRevision = store.revision;
    return true;
}

bool Settings::Load() {
    Store& store = TheStore();
    store = Store{};
    store.loaded = true;
    const std::filesystem::path path = FilePath();
    if (!FileIO::FileExists(path) && !FileIO::IsLink(path)) return true;
    // A link planted in the data folder is not followed: it is set aside like a broken file.
    const auto text = FileIO::ReadFile(path, FileIO::DEFAULT_MAX_BYTES, FileIO::Links::Refuse);
    if (!text) {
        KeepBadFile(path, FileIO::IsLink(path) ? "a symbolic link, which the game does not follow"
                                               : "unreadable or too large");
        return false;
    }
    std::string error;
    const auto parsed = ParseJson(*text, &error);
    if (!parsed || !parsed->is_object()) {
        KeepBadFile(path, parsed ? "not a JSON object" : error);
        return false;
    }
    store.values = ValuesOf(*parsed);
    return true;
}

bool Settings::HasUnsavedChanges() {
    const Store& store = TheStore();
    return store.revision != store.savedRevision;
}

void Settings::Reset() { TheStore() = Store{}; }

std::filesystem::path Settings::FilePath() { return DataFolder::File(FILE_NAME); }

} // namespace engine
