/*
 * Ties two sliders to the mixer's effects and music volumes. Awake installs the handlers that
 * write to the mixer, and Open reads the mixer back into the sliders, so the panel keeps no volume
 * of its own.
 */
#include "screens/SettingsPanel.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiSlider.h"
#include "profile/SoundManager.h"

void SettingsPanel::Awake() {
    if (engine::UiSlider* slider = effects.Get()) {
        slider->onValueChanged = [](float v) {
            engine::AudioMixer::Get().SetVolume(engine::AudioBus::Effects, v);
        };
        // Played on release, not while dragging, where each small move would start another sample.
        slider->onReleased = [](float) {
            if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX(SAMPLE_SOUND, 1.0f);
        };
    }
    if (engine::UiSlider* slider = music.Get())
        slider->onValueChanged = [](float v) {
            engine::AudioMixer::Get().SetVolume(engine::AudioBus::Music, v);
        };
}

void SettingsPanel::Open() {
    const engine::AudioMixer& mixer = engine::AudioMixer::Get();
    // Set before the panel is shown, so it doesn't appear with old slider positions.
    if (engine::UiSlider* slider = effects.Get()) slider->SetValue(mixer.Volume(engine::AudioBus::Effects));
    if (engine::UiSlider* slider = music.Get()) slider->SetValue(mixer.Volume(engine::AudioBus::Music));
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void SettingsPanel::Close() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

bool SettingsPanel::IsOpen() const {
    const engine::GameObject* shown = panel.Get();
    // Reads the panel's own active flag, the one Open and Close set; without a panel the answer is
    // closed.
    return shown && shown->ActiveSelf();
}

void SettingsPanel::Fields(engine::FieldVisitor& v) {
    v("panel", panel);
    v("effects", effects);
    v("music", music);
}
