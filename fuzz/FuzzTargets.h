#pragma once
// The fuzz targets: the parsers that read files a player (or anyone with their disk) can put
// in front of the game. Each takes one input and gives back what went wrong: empty when the
// input was handled as it should be (read, or refused in one line), else the broken rule.
// libFuzzer drives them in `make fuzz`; the replay test runs the kept inputs in `make test`.

#include <string>
#include <string_view>

namespace fuzz {

// Once per process, before the first input: a headless engine, the level kinds, a private
// data folder, a quiet log.
void SetUp();

// A level file: read, and when accepted copied into a scene and initialised as a run does.
std::string LevelFile(std::string_view text);
// A save file: read; an accepted record is written and read back to the same bytes.
std::string SaveRecord(std::string_view text);
// A settings file: loaded by the store, which must then save and load its own file again.
std::string SettingsStore(std::string_view text);

// The target of a name ("level_file", "save_record", "settings_store"), or null.
using Target = std::string (*)(std::string_view);
Target Find(std::string_view name);

} // namespace fuzz
