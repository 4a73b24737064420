#pragma once
// The sound output of a backend: one-shot plays that mix over each other, and one voice per
// audio source that can loop, change volume and stop. The real backend mixes on SDL's audio device;
// the headless one records what was asked.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    // Identifies the voice of one audio source.
    using VoiceId = uint64_t;

    virtual ~AudioDevice() = default;

    // Plays `clip` once at `volume` (0..1) over whatever is playing.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    // Starts `voice` on `clip` from its beginning, replacing what the voice played.
    virtual void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                            bool loop) = 0;
    // Stops `voice`; nothing when it is not playing.
    virtual void StopVoice(VoiceId voice) = 0;
    // Changes the volume (0..1) of `voice` while it plays.
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    // Whether `voice` is still sounding (a looping voice until stopped).
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
};

} // namespace engine
