#pragma once
// The menu front-end's values in the key-value settings store: its keys, spelled as the
// stored files have them, and reads that check what they find. An absent key reads as 0 (or
// the empty name), as the front-end expects; a value of the wrong kind or out of its range
// reads as the default or the nearest valid value, is stored so, and is reported once as a
// warning. Nothing here touches the profile.

#include <limits>
#include <string>
#include <string_view>

struct MenuKeys {
    // Main menu: privacy accepted (10), open the character selection at start (10), music and
    // clicks (1 muted, 2 playing, 0 never chosen), the player's name.
    static constexpr std::string_view PP = "PP";
    static constexpr std::string_view GARAGE_OK = "GarageOk";
    static constexpr std::string_view MUSIC_ON = "MusicOn";
    static constexpr std::string_view SOUND_ON = "SoundOn";
    static constexpr std::string_view NAME = "Name";
    // Level flow: the cash, the step of the reward cycle, the rate-us counter, the levels since
    // the last return to the menu, the level played, one more than the levels unlocked.
    static constexpr std::string_view TOTAL_CASH = "TotalCash";
    static constexpr std::string_view CASH_COUNT = "TotalCash_count_Qim";
    static constexpr std::string_view RATE_US = "RateUs_Qim";
    static constexpr std::string_view LEVELS_CHECKING = "LevelsChecking_Menu_Qim";
    static constexpr std::string_view LEVEL_NUMBER = "Level Number";
    static constexpr std::string_view LEVEL_COMPLETED = "Level Completed";
    // Characters: the selected one, and two keys written when absent and never read.
    static constexpr std::string_view INDEX = "Index";
    static constexpr std::string_view CHARACTER_INDEX = "Character_Index";
    static constexpr std::string_view CHARACTER_BUY = "Character_Buy";
    // "Disable_CH_0" to "Disable_CH_8": character n has been bought when its key holds n.
    static std::string DisableKey(int character);
};

class MenuStore {
public:
    // Longest name, in characters.
    static constexpr int NAME_LIMIT = 16;
    // The characters, 0 to CHARACTERS - 1.
    static constexpr int CHARACTERS = 9;
    // Values of "MusicOn" and "SoundOn".
    static constexpr int MUTED = 1;
    static constexpr int PLAYING = 2;

    // The int under `key`: 0 when absent; a string there, or a value outside lowest..highest,
    // reads as `fallback` (which is stored) with one warning.
    static int Int(std::string_view key, int lowest, int highest, int fallback);
    // Likewise, but a value out of range reads as the nearest of lowest and highest.
    static int Clamped(std::string_view key, int lowest, int highest);
    // An int of any value (0 when absent; a string there reads as 0).
    static int Int(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Adds to an int, holding it at the largest value instead of wrapping; the new value.
    static int Add(std::string_view key, int amount);

    // The values with their ranges.
    static int MusicOn() { return Int(MenuKeys::MUSIC_ON, 0, PLAYING, 0); }
    static int SoundOn() { return Int(MenuKeys::SOUND_ON, 0, PLAYING, 0); }
    static int TotalCash() { return Clamped(MenuKeys::TOTAL_CASH, 0, std::numeric_limits<int>::max()); }
    // 0 to 3 between two completed levels.
    static int CashCount() { return Int(MenuKeys::CASH_COUNT, 0, 3, 0); }
    static int RateUs() { return Clamped(MenuKeys::RATE_US, 0, std::numeric_limits<int>::max()); }
    // 0 to 4 between two returns to the menu.
    static int LevelsChecking() { return Int(MenuKeys::LEVELS_CHECKING, 0, 4, 0); }
    // 0 (absent) or 1..levelCount, a value out of it held to the nearest.
    static int LevelNumber(int levelCount);
    // 0 (absent) or 2..levelCount + 1, likewise.
    static int LevelCompleted(int levelCount);
    // 0..8; anything else reads as 0.
    static int Index() { return Int(MenuKeys::INDEX, 0, CHARACTERS - 1, 0); }
    // Whether character n's key holds n (any other value is cleared to 0).
    static bool Bought(int character);

    // The stored name: printable characters only, at most NAME_LIMIT of them (a longer or
    // broken one is cleaned, stored so and reported once).
    static std::string Name();
    // Stores a name, cleaned the same way and without spaces at its ends; the name stored.
    static std::string SetName(std::string_view name);
};
