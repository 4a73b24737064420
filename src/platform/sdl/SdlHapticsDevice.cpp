#include "platform/sdl/SdlHapticsDevice.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Motor strengths (0..65535) and length of each kind: light and selection are short ticks on
// the high motor, success a firm mixed pulse, failure a long heavy one on the low motor.
struct Pulse {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};
constexpr Pulse PULSES[] = {
    {0x2000, 0x6000, 40},  // Light
    {0x0000, 0x4000, 25},  // Selection
    {0x5000, 0x9000, 120}, // Success
    {0xA000, 0x3000, 220}, // Failure
};

} // namespace

struct SdlHapticsDevice::Impl {
    bool subsystem = false;
    SDL_GameController* controller = nullptr;

    // The open controller, or the first one found now; nullptr when there is none.
    SDL_GameController* Controller() {
        if (controller && SDL_GameControllerGetAttached(controller)) return controller;
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            if (controller) break;
        }
        return controller;
    }
};

SdlHapticsDevice::SdlHapticsDevice() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(Format("Haptics are off: no game controller support ({0})", SDL_GetError()));
        return;
    }
    impl_->subsystem = true;
}

SdlHapticsDevice::~SdlHapticsDevice() {
    if (impl_->controller) SDL_GameControllerClose(impl_->controller);
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlHapticsDevice::HasController() const { return impl_->subsystem && impl_->Controller(); }

void SdlHapticsDevice::Play(HapticKind kind) {
    if (!impl_->subsystem) return;
    SDL_GameController* controller = impl_->Controller();
    if (!controller) return;
    const Pulse& p = PULSES[size_t(kind)];
    // A controller without motors refuses; that is not worth a log line per tap.
    SDL_GameControllerRumble(controller, p.low, p.high, p.milliseconds);
}

} // namespace engine
