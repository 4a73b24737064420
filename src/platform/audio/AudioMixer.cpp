/*
 * Holds one volume per bus and the list of sources that must hear about a change. The volumes come
 * from the settings when the mixer is built, and SetVolume writes them back. Sources are plain
 * pointers that the mixer does not own, so each must unregister before it dies; AudioSource does
 * so in OnDisable.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Mathf.h"
#include "platform/core/Settings.h"

namespace engine {

AudioMixer& AudioMixer::Get() { return Engine::Get().Module<AudioMixer>(); }

AudioMixer* AudioMixer::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<AudioMixer>() : nullptr;
}

AudioMixer::AudioMixer() {
    // Stored values outside the range are pulled in: 250 counts as 100 and gives 1.0.
    for (const AudioBus bus : {AudioBus::Effects, AudioBus::Music})
        volumes_[size_t(bus)] = float(std::clamp(Settings::GetInt(Key(bus), 100), 0, 100)) / 100.0f;
}

std::string_view AudioMixer::Key(AudioBus bus) { return bus == AudioBus::Music ? MUSIC_KEY : EFFECTS_KEY; }

void AudioMixer::SetVolume(AudioBus bus, float volume) {
    // Whole percent, as stored: what plays is what comes back after a restart.
    const int percent = int(std::lround(Clamp01(volume) * 100.0f));
    volumes_[size_t(bus)] = float(percent) / 100.0f;
    Settings::SetInt(Key(bus), percent);
    // Comes after volumes_ is set, because RefreshVolume asks the mixer for the bus volume again.
    for (AudioSource* source : sources_)
        if (source->bus == bus) source->RefreshVolume();
}

void AudioMixer::Register(AudioSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) { std::erase(sources_, source); }

} // namespace engine
