#pragma once
// The haptic output of a backend: short feedback of a few kinds. The real backend rumbles a
// game controller; the headless one records.

#include <cstdint>

namespace engine {

enum class HapticKind : uint8_t {
    Light,     // a small knock (a loss, a hit)
    Selection, // a tick (a choice changed)
    Success,   // a firm, happy pulse
    Failure,   // a long, heavy pulse
};

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    // Gives one feedback of `kind`.
    virtual void Play(HapticKind kind) = 0;
};

} // namespace engine
