/*
 * Stores the sound choice on each call, even an unchanged one.
 */
#include "profile/UserSettings.h"

#include "platform/core/Settings.h"

void UserSettings::SetSoundOn(bool value) {
    soundOn = value;
    engine::Settings::SetInt(SOUND_ON_KEY, value ? 1 : 0);
}
