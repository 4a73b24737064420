/*
 * Stands in for a sound output by writing down what was asked. There are two stores: plays_ is the
 * history of starts and grows only while recording, while voices_ holds the latest state of each
 * voice and is kept up either way. Nothing runs in the background; whether something sounds is
 * worked out from its start time and length when asked.
 */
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
    if (!clip || !recording_) return;
    plays_.push_back({clip->Name(), volume, Now(), clip->Length(), true, false, 0});
}

void RecordingAudioDevice::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                      float volume, bool loop) {
    if (!clip) return;
    AudioPlay play{clip->Name(), volume, Now(), clip->Length(), false, loop, voice};
    // The history takes a copy first, because the next line moves `play` into the voice. That line
    // also replaces the voice's old state, so a stopped voice counts as started again.
    if (recording_) plays_.push_back(play);
    voices_[voice] = {std::move(play), volume, false};
}

void RecordingAudioDevice::StopVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Unrecorded, a stopped voice has nothing left to tell (sources come and go with scenes).
    if (!recording_)
        voices_.erase(it);
    else
        it->second.stopped = true;
}

void RecordingAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    const auto it = voices_.find(voice);
    // Only the current volume changes; the recorded play keeps the volume it started at.
    if (it != voices_.end()) it->second.volume = volume;
}

bool RecordingAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.stopped) return false;
    const AudioPlay& play = it->second.start;
    // A clip of 2 seconds started at 10 plays until just before 12.
    return play.loop || Now() < play.time + play.length;
}

int RecordingAudioDevice::Count(std::string_view clip) const {
    return int(
        std::count_if(plays_.begin(), plays_.end(), [clip](const AudioPlay& p) { return p.clip == clip; }));
}

int RecordingAudioDevice::OneShotsSoundingAt(double time) const {
    return int(std::count_if(plays_.begin(), plays_.end(), [time](const AudioPlay& p) {
        // The start counts and the end does not, so two plays that follow back to back never
        // overlap at the moment they meet.
        return p.oneShot && p.time <= time && time < p.time + p.length;
    }));
}

float RecordingAudioDevice::VoiceVolume(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void RecordingAudioDevice::Clear() {
    plays_.clear();
    // Running voices are forgotten too: even a looping one reads as not playing until it is
    // started again.
    voices_.clear();
}

} // namespace engine
