/*
 * Looks up the engine and its haptics device anew for each feedback, so no device pointer is kept
 * between calls.
 */
#include "platform/audio/Haptics.h"

#include "platform/core/Engine.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (HapticsDevice* device = engine->GetBackend().Haptics()) device->Play(kind);
}

} // namespace engine
