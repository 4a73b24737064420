#pragma once
// The headless backend's sound output: plays nothing, records every play (clip, volume, time)
// and keeps each voice's state, so tests can check what the game would have sounded like.
// With recording off (a headless game that nobody inspects, played for hours) only the state
// of the voices is kept, so memory stays flat however long it plays.
// Times are the engine's real time at the play; a voice that does not loop counts as playing
// until its clip's length has passed.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// One recorded play.
struct AudioPlay {
    std::string clip;  // the clip's name
    float volume = 0;  // the volume it started at
    double time = 0;   // engine real time of the play
    double length = 0; // seconds of the clip
    bool oneShot = true;
    bool loop = false;
    AudioDevice::VoiceId voice = 0; // the source's voice, for voice plays
};

class RecordingAudioDevice : public AudioDevice {
public:
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;

    // Every one-shot and voice start, in order.
    const std::vector<AudioPlay>& Plays() const { return plays_; }
    // How many plays of the named clip there were.
    int Count(std::string_view clip) const;
    // How many one-shots are sounding at engine real time `time` (overlapping plays).
    int OneShotsSoundingAt(double time) const;
    // The current volume of a voice; 0 for an unknown one.
    float VoiceVolume(VoiceId voice) const;
    // Forgets everything recorded.
    void Clear();
    // Whether plays are recorded (on by default); voices are followed either way.
    void SetRecording(bool on) { recording_ = on; }

private:
    struct Voice {
        AudioPlay start; // its last start
        float volume = 0;
        bool stopped = false;
    };
    static double Now();

    std::vector<AudioPlay> plays_;
    std::unordered_map<VoiceId, Voice> voices_;
    bool recording_ = true;
};

} // namespace engine
