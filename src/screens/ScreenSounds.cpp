/*
 * Hooks one shared click sound into the interface layer and creates the music object; without a
 * SoundManager clicks are silent.
 */
#include "screens/ScreenSounds.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayer.h"
#include "profile/SoundManager.h"
#include "screens/ScreenMusic.h"

void ScreenSounds::Install() {
    engine::UiLayer::Get().SetClickHook([](engine::UiButton&) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX(CLICK_SOUND, CLICK_VOLUME);
    });
    ScreenMusic::Install();
}
