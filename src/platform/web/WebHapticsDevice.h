#pragma once
// Haptic feedback of the browser backend: the phone's vibration motor where the browser lets a
// page reach it (navigator.vibrate); nothing elsewhere.

#include "platform/audio/HapticsDevice.h"

namespace engine {

class WebHapticsDevice : public HapticsDevice {
public:
    void Play(HapticKind kind) override;
};

} // namespace engine
