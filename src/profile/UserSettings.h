#pragma once
// UserSettings: the player's sound setting, one instance reached through Singleton. Writing it
// stores "SoundOn" (1 on, 0 off) in the key-value settings store; reading it always gives true,
// so effects never mute through it. The menu front-end reads the stored key with meanings of
// its own.

#include <string_view>

#include "foundation/Singleton.h"

class UserSettings : public Singleton<UserSettings> {
public:
    // Key of the setting in the settings store.
    static constexpr std::string_view SOUND_ON_KEY = "SoundOn";

    // Always true: neither the last value written nor the stored key is consulted.
    bool SoundOn() const { return true; }
    // Keeps the value and stores it under "SoundOn" as 1 or 0.
    void SetSoundOn(bool value);

private:
    // The last value written through SetSoundOn
    bool soundOn = true;
};
