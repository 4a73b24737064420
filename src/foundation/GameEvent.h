#pragma once
// Event ids of the game's event bus.

#include <cstdint>

enum class GameEvent : std::int32_t {
    // The profile's coin count changed (and when a gem counter is shown).
    OnCoinChange = 0,
    // Posted by the profile panel when it is shown; nobody listens yet.
    OnLevelChange = 1,
};

// The enumerator's name, for log lines.
const char* EnumName(GameEvent event);
