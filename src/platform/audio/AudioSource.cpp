/*
 * Ties a scene component to one voice of the backend's audio device. The device is looked up on
 * each call and may be missing, in which case the calls do nothing. The volume sent to it comes
 * from EffectiveVolume, which joins the mute flag, the source's own volume and the mixer's bus
 * volume.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipJson.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume_);
    v("mute", mute_);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("bus", bus);
}

AudioDevice* AudioSource::Device() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetBackend().Audio() : nullptr;
}

// Generation in the upper half, index in the lower: generation 2 with index 5 gives 8589934597.
// Two ids that share an index but differ in generation therefore get different voices.
uint64_t AudioSource::VoiceId() const { return (uint64_t(Id().generation) << 32) | Id().index; }

void AudioSource::OnEnable() {
    // Registering comes before Play, since Get makes the mixer if needed and EffectiveVolume only
    // looks for an existing one.
    if (Engine::Current()) AudioMixer::Get().Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Find rather than Get, so that tearing down does not create a mixer just to leave it.
    if (AudioMixer* mixer = AudioMixer::Find()) mixer->Unregister(this);
}

float AudioSource::EffectiveVolume() const {
    if (mute_) return 0.0f;
    // An enabled source has made the mixer; without one (not yet shown) its own volume counts.
    const AudioMixer* mixer = AudioMixer::Find();
    // Volume 0.5 on a bus at 0.8 plays at 0.4.
    return mixer ? volume_ * mixer->Volume(bus) : volume_;
}

void AudioSource::RefreshVolume() {
    if (AudioDevice* device = Device()) device->SetVoiceVolume(VoiceId(), EffectiveVolume());
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    RefreshVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    RefreshVolume();
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device || !clip || !IsActiveAndEnabled()) return;
    // A muted source still starts its voice, at volume 0. The device gets `loop` as it is now;
    // setting the field later tells it nothing until the next Play.
    device->StartVoice(VoiceId(), clip, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) device->StopVoice(VoiceId());
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Device();
    return device && device->IsVoicePlaying(VoiceId());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale) {
    AudioDevice* device = Device();
    if (!device || !sound || mute_ || !IsActiveAndEnabled()) return;
    // The product is clamped, as the scale may exceed 1: 0.5 times 3 plays at 1. The volume is
    // fixed here, because RefreshVolume reaches only the source's voice.
    device->PlayOneShot(sound, Clamp01(EffectiveVolume() * volumeScale));
}

} // namespace engine
