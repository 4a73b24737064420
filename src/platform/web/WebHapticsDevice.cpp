#include "platform/web/WebHapticsDevice.h"

#include <emscripten.h>

#include <iterator>

namespace engine {

namespace {

// clang-format off
EM_JS(void, babyrun_vibrate, (int milliseconds), {
    if (!navigator.vibrate) return;
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

} // namespace

void WebHapticsDevice::Play(HapticKind kind) {
    // Milliseconds of each kind, as long as the controller rumbles on the desktop.
    static constexpr int MILLISECONDS[] = {40, 25, 120, 220}; // Light, Selection, Success, Failure
    const auto index = size_t(kind);
    if (index < std::size(MILLISECONDS)) babyrun_vibrate(MILLISECONDS[index]);
}

} // namespace engine
