#pragma once
// Haptic feedback on desktop: short rumbles of the first game controller, if one is plugged
// in (found again when one is plugged in later). Each kind has its own mix of the low and the
// high frequency motor and its own length. Without a controller nothing happens. This header
// names no SDL type.

#include <memory>

#include "platform/audio/HapticsDevice.h"

namespace engine {

class SdlHapticsDevice final : public HapticsDevice {
public:
    // Starts SDL's game controller subsystem (stopped with the device).
    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    void Play(HapticKind kind) override;
    // Whether a controller is open to rumble.
    bool HasController() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
