/*
 * Appends each feedback to a list with its time while recording is on. Count walks that list, so
 * earlier entries still count after recording is switched off.
 */
#include "platform/audio/RecordingHapticsDevice.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void RecordingHapticsDevice::Play(HapticKind kind) {
    if (!recording_) return;
    Engine* engine = Engine::Current();
    played_.push_back({kind, engine ? engine->TimeData().realtime : 0.0});
}

int RecordingHapticsDevice::Count(HapticKind kind) const {
    return int(
        std::count_if(played_.begin(), played_.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

} // namespace engine
