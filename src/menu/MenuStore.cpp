/*
 * Stands between the menu and the settings store, so that callers get values they can use without
 * checking them. The ranged reads go through Int or Clamped, which hand bad values to Mend; that
 * logs them and writes the replacement back. Zero passes every range because it also means absent,
 * so callers must handle it. Names follow the same pattern with text cleaning in place of ranges.
 */
#include "menu/MenuStore.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"

namespace {

// A stored value that cannot be used: reported once, replaced in the store.
int Mend(std::string_view key, const std::string& what, int use) {
    // Storing the replacement is what keeps the warning from repeating: the next read finds a
    // usable value.
    engine::Log::Warning(engine::Format("Menu setting \"{0}\" {1}; using {2}", key, what, use));
    engine::Settings::SetInt(key, use);
    return use;
}

// Removes spaces only, not tabs. For "  Al " first is 2 and last is 3, so two characters are kept;
// text of spaces alone gives an empty string.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::string MenuKeys::DisableKey(int character) { return "Disable_CH_" + std::to_string(character); }

int MenuStore::Int(std::string_view key, int lowest, int highest, int fallback) {
    // Checked before GetInt, since text under the key would otherwise read as 0 and pass for an
    // absent value.
    if (engine::Settings::HasString(key)) return Mend(key, "holds text", fallback);
    const int value = engine::Settings::GetInt(key);
    if (value == 0 || (value >= lowest && value <= highest)) return value;
    return Mend(key, engine::Format("is {0}, out of {1}..{2}", value, lowest, highest), fallback);
}

// With five levels "Level Completed" ranges over 2..6, so 9 becomes 6 and 1 becomes 2. Text has no
// nearest number and becomes 0.
int MenuStore::Clamped(std::string_view key, int lowest, int highest) {
    if (engine::Settings::HasString(key)) return Mend(key, "holds text", 0);
    const int value = engine::Settings::GetInt(key);
    if (value == 0 || (value >= lowest && value <= highest)) return value;
    return Mend(key, engine::Format("is {0}, out of {1}..{2}", value, lowest, highest),
                std::clamp(value, lowest, highest));
}

int MenuStore::Int(std::string_view key) { return engine::Settings::GetInt(key); }

void MenuStore::SetInt(std::string_view key, int value) { engine::Settings::SetInt(key, value); }

int MenuStore::Add(std::string_view key, int amount) {
    // Summed in long long because int overflow is undefined; the largest int plus 1 is then held
    // at the largest int.
    const long long sum = (long long)Int(key) + amount;
    const int value =
        int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    SetInt(key, value);
    return value;
}

int MenuStore::LevelNumber(int levelCount) {
    // The inner max keeps the range valid for a count of 0 or less: std::clamp needs its low bound
    // not above its high one.
    return Clamped(MenuKeys::LEVEL_NUMBER, 1, std::max(levelCount, 1));
}

int MenuStore::LevelCompleted(int levelCount) {
    return Clamped(MenuKeys::LEVEL_COMPLETED, 2, std::max(levelCount, 1) + 1);
}

bool MenuStore::Bought(int character) {
    // The range is the single value n: a 5 under character 3's key is reset to 0 and reads as not
    // bought.
    const std::string key = MenuKeys::DisableKey(character);
    // Character 0's key holds 0 whether or not it was "bought": it is free.
    return Int(key, character, character, 0) == character;
}

std::string MenuStore::Name() {
    if (engine::Settings::HasInt(MenuKeys::NAME)) {
        engine::Log::Warning(
            engine::Format("Menu setting \"{0}\" holds a number; using no name", MenuKeys::NAME));
        engine::Settings::DeleteKey(MenuKeys::NAME);
        return {};
    }
    std::string stored = engine::Settings::GetString(MenuKeys::NAME);
    if (engine::Utf8::IsClean(stored, NAME_LIMIT)) return stored;
    std::string clean = engine::Utf8::Clean(stored, NAME_LIMIT);
    engine::Log::Warning(
        engine::Format("Menu setting \"{0}\" is not a usable name ({1} bytes); using \"{2}\"", MenuKeys::NAME,
                       stored.size(), clean));
    engine::Settings::SetString(MenuKeys::NAME, clean);
    return clean;
}

std::string MenuStore::SetName(std::string_view name) {
    // Trimmed after cleaning, because the cut to NAME_LIMIT can itself leave a space at the end.
    std::string clean = Trimmed(engine::Utf8::Clean(name, NAME_LIMIT));
    engine::Settings::SetString(MenuKeys::NAME, clean);
    return clean;
}
