#pragma once
// ModelSnapshot: draws a model (an object tree with mesh renderers, in a scene or a template)
// into an RGBA picture on the CPU, shaded as the game shades its meshes (one sun with the
// wrapped diffuse, an ambient fill, emission), on a transparent ground and with an optional
// outline: the interface's pictures of 3D models, made the same with a window or without.
//
// The view is orthographic and framed on the model: the model, turned by `yaw` and seen from
// `pitch` above, fills the picture but for the margin. Edges are smoothed by supersampling.

#include <cstdint>
#include <vector>

#include "platform/core/Rgba.h"
#include "platform/core/Vec3.h"

namespace engine {

class GameObject;

struct SnapshotView {
    int width = 256;
    int height = 256;
    // Degrees the model is turned from facing the viewer (positive: its left side comes
    // round), and degrees the viewer looks down on it.
    float yaw = 0.0f;
    float pitch = 0.0f;
    // Share of each side left clear around the model.
    float margin = 0.06f;
    // Light: the direction towards the sun, in the viewer's space (x right, y up, z towards
    // the viewer), its colour, and the ambient fill.
    Vec3 towardsLight{-0.4f, 0.7f, 0.6f};
    Rgba lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba ambient{0.55f, 0.55f, 0.6f, 1.0f};
    // Samples per pixel along each axis.
    int supersample = 3;
    // A band of this many pixels around the model's outline in `outlineColor` (0: none).
    float outlineWidth = 0.0f;
    Rgba outlineColor{0.12f, 0.10f, 0.22f, 1.0f};
};

// A corner of a captured triangle in the viewer's space (x right, y up, z towards the viewer).
struct SnapshotCorner {
    Vec3 position;
    Vec3 normal;
    Rgba color;
};

struct SnapshotTriangle {
    SnapshotCorner c[3];
    Rgba emission;
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;
};

class ModelSnapshot {
public:
    // width x height RGBA pixels (straight alpha, row 0 at the top) of the active mesh
    // renderers under `root`, root included. All transparent when nothing is drawn.
    static std::vector<uint8_t> Render(const GameObject& root, const SnapshotView& view);

    // The same in two steps: what is to be drawn, taken from the objects (where they live,
    // on the main thread), then the drawing, which needs nothing else and may run on any
    // thread.
    static ModelSnapshot Capture(const GameObject& root, const SnapshotView& view);
    // Draws `bandRows` rows of the picture at a time: only their samples are held at once
    // (a 320 x 320 picture at 3 x 3 samples whole would hold 18 MB).
    std::vector<uint8_t> Draw(int bandRows = BAND_ROWS) const;
    static constexpr int BAND_ROWS = 16;
    const SnapshotView& View() const { return view_; }

private:
    SnapshotView view_;
    std::vector<SnapshotTriangle> triangles_;
};

} // namespace engine
