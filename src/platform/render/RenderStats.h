#pragma once
// What the last drawn frame cost, for the developer overlay and the benchmarks.

#include <cstdint>

namespace engine {

struct RenderStats {
    // GL draw calls issued (instanced draws count once).
    int drawCalls = 0;
    // Mesh instances drawn (objects, or sub-meshes of objects).
    int instances = 0;
    // Triangles sent, instances included.
    int64_t triangles = 0;
    // Cameras that drew.
    int cameras = 0;
    // Particles and text glyphs drawn.
    int particles = 0;
    int glyphs = 0;
    // Interface labels drawn from an image of their layers instead of layer by layer.
    int labelImages = 0;
    // Frames drawn since the backend started.
    uint64_t frames = 0;

    // Zeroes the per-frame counts (frames keeps counting).
    void BeginFrame() {
        const uint64_t f = frames;
        *this = RenderStats();
        frames = f;
    }
};

} // namespace engine
