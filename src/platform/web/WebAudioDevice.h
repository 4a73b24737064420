#pragma once
// Sound of the browser backend through Web Audio: each clip becomes an audio buffer once,
// one-shots and voices are buffer sources through a gain of their own. Browsers start audio
// only after the player touched the page; the page resumes the audio context at the first
// touch, click or key, and sounds asked for before that are skipped (the game goes on).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Whether the browser gave the page an audio context at all.
    bool Available() const { return available_; }

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;

private:
    // The page's buffer of `clip`, made on first use; 0 when there is none.
    int BufferOf(const std::shared_ptr<const AudioClip>& clip);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip; // a new clip at a freed one's address is another clip
        int id = 0;
    };
    bool available_ = false;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    int nextBuffer_ = 1;
};

} // namespace engine
