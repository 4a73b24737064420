#pragma once
// Sound on SDL's audio device, mixed here (PcmChannels): 44.1 kHz stereo, 32 mixing channels,
// the first few kept for the voices of audio sources (the menu music loops on one of those),
// the rest for one-shots, so a burst of gem sounds never cuts the music. Each clip is
// converted to the device's format once, when it first plays. When no audio device can be
// opened (no sound card, a CI machine) it logs one warning and plays nothing. This header
// names no SDL type.

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int MIXER_CHANNELS = 32;
    // Channels kept for source voices; one-shots use the others.
    static constexpr int VOICE_CHANNELS = 8;

    // Starts opening the audio device on a thread of its own, so that the window opens
    // meanwhile; the first call that needs the device waits for it. SDL's audio subsystem is
    // started there and stopped with the device. Calls come from one thread, the game's.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether sound plays at all.
    bool IsOpen() const;
    // Mixing channels sounding right now (one-shots and voices).
    int ChannelsPlaying() const;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
