#pragma once
// AudioSource: plays sounds from a scene object. Play() runs the source's own clip on its
// voice (looping if asked), PlayOneShot() mixes a clip over whatever plays, at the source's
// volume times a scale, times the player's volume of the source's bus (AudioMixer). Muting
// silences both; a muted looping voice keeps running silently, so unmuting the music picks it
// up where it is.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace engine {

class AudioDevice;

class AudioSource : public ComponentT<AudioSource> {
public:
    // Designer fields (with volume and mute below).
    std::shared_ptr<AudioClip> clip; // what Play() plays
    bool loop = false;
    bool playOnAwake = true; // Play() whenever the source is shown
    AudioBus bus = AudioBus::Effects;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The source's volume 0..1; a change reaches a playing voice at once.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Silences the source without stopping it.
    bool IsMuted() const { return mute_; }
    void SetMute(bool mute);

    // Starts `clip` from the beginning on the source's voice.
    void Play();
    void Stop();
    // Whether the source's voice is sounding (one-shots do not count).
    bool IsPlaying() const;
    // Plays `sound` once at Volume() x volumeScale, over whatever plays; nothing when muted or
    // hidden.
    void PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale = 1.0f);
    // Passes the volume to the playing voice again (the mixer calls it when its bus changes).
    void RefreshVolume();

private:
    static AudioDevice* Device();
    uint64_t VoiceId() const;
    float EffectiveVolume() const;

    float volume_ = 1.0f;
    bool mute_ = false;
};

} // namespace engine
