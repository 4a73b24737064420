#pragma once
// The headless backend's haptics: records every feedback with the engine's real time (unless
// recording is off).

#include <vector>

#include "platform/audio/HapticsDevice.h"

namespace engine {

class RecordingHapticsDevice : public HapticsDevice {
public:
    // One recorded feedback.
    struct Entry {
        HapticKind kind;
        double time;
    };

    void Play(HapticKind kind) override;

    // Every feedback, in order.
    const std::vector<Entry>& Played() const { return played_; }
    // How many feedbacks of `kind` there were.
    int Count(HapticKind kind) const;
    void Clear() { played_.clear(); }
    // Whether feedbacks are recorded (on by default).
    void SetRecording(bool on) { recording_ = on; }

private:
    std::vector<Entry> played_;
    bool recording_ = true;
};

} // namespace engine
