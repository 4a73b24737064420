#pragma once
// SettingsPanel: the player's sound settings, opened from the home screen: a slider for the
// sound effects and one for the music, which set the mixer's volumes as they move (the music
// playing behind the screen changes at once; letting go of the effects slider plays a sample
// at the new volume). The volumes are the platform's own settings keys (AudioMixer); the
// described "SoundOn" setting is not touched.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class UiSlider;
} // namespace engine

class SettingsPanel : public engine::ComponentT<SettingsPanel> {
public:
    // The sample heard when the effects slider is let go.
    static constexpr const char* SAMPLE_SOUND = "gem";

    engine::Ref<engine::GameObject> panel; // shown while open
    engine::Ref<engine::UiSlider> effects;
    engine::Ref<engine::UiSlider> music;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

    // Shows the panel with the sliders at the current volumes / hides it.
    void Open();
    void Close();
    bool IsOpen() const;
};
