#pragma once
// Haptics: the game's feedback calls, sent to the running backend's haptics device; nothing
// happens when the backend has none or no engine runs.

#include "platform/audio/HapticsDevice.h"

namespace engine {

class Haptics {
public:
    static void Light() { Play(HapticKind::Light); }
    static void Selection() { Play(HapticKind::Selection); }
    static void Success() { Play(HapticKind::Success); }
    static void Failure() { Play(HapticKind::Failure); }
    // One feedback of `kind`.
    static void Play(HapticKind kind);
};

} // namespace engine
