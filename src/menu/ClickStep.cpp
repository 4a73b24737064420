/*
 * A click either lifts the mute or plays, never both; a null source is ignored.
 */
#include "menu/ClickStep.h"

#include "menu/MenuStore.h"
#include "platform/audio/AudioSource.h"

void ClickStep::On(engine::AudioSource* source) {
    if (!source) return;
    if (MenuStore::SoundOn() == MenuStore::MUTED) {
        source->SetMute(false);
        return;
    }
    source->Play();
}
