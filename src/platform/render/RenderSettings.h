#pragma once
// Scene-wide look of the current engine: linear fog, ambient light and the sky gradient.
// Held by the render world, so every engine (every test) starts from these defaults.

#include "platform/core/Rgba.h"

namespace engine {

struct RenderSettings {
    // The settings of the running engine.
    static RenderSettings& Get();

    // Linear fog: none up to fogStartDistance, full fogColor from fogEndDistance on, measured
    // along the camera's view. Off until a scene turns it on.
    bool fog = false;
    Rgba fogColor{0.78f, 0.88f, 1.0f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // Light that reaches every surface, whatever its facing (the fill under the sun).
    Rgba ambientLight{0.45f, 0.47f, 0.52f, 1.0f};

    // Sky behind the main camera: the horizon colour at the bottom of the screen fading to
    // the top colour at the top.
    Rgba skyHorizonColor{0.85f, 0.93f, 1.0f, 1.0f};
    Rgba skyTopColor{0.35f, 0.62f, 0.95f, 1.0f};
};

} // namespace engine
