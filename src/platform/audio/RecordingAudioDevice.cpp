#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace engine {

double RecordingAudioDevice::Now() {
    Engine* engine = Engine::Current();
    return engine ? engine->TimeData().realtime : 0.0;
}

void RecordingAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    plays_.push_back({clip->Name(), volume, Now(), clip->Length(), true, false, 0});
}

void RecordingAudioDevice::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                      float volume, bool loop) {
    if (!clip) return;
    plays_.push_back({clip->Name(), volume, Now(), clip->Length(), false, loop, voice});
    voices_[voice] = {plays_.size() - 1, volume, false};
}

void RecordingAudioDevice::StopVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.stopped = true;
}

void RecordingAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    const auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

bool RecordingAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.stopped) return false;
    const AudioPlay& play = plays_[it->second.play];
    return play.loop || Now() < play.time + play.length;
}

int RecordingAudioDevice::Count(std::string_view clip) const {
    return int(
        std::count_if(plays_.begin(), plays_.end(), [clip](const AudioPlay& p) { return p.clip == clip; }));
}

int RecordingAudioDevice::OneShotsSoundingAt(double time) const {
    return int(std::count_if(plays_.begin(), plays_.end(), [time](const AudioPlay& p) {
        return p.oneShot && p.time <= time && time < p.time + p.length;
    }));
}

float RecordingAudioDevice::VoiceVolume(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void RecordingAudioDevice::Clear() {
    plays_.clear();
    voices_.clear();
}

} // namespace engine
