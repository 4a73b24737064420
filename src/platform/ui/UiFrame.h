#pragma once
// The screen placement of an interface object: where its local origin and unit axes land in
// pixels. Drawing maps local points to the screen with it, hit testing maps back.

#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"

namespace engine {

struct UiFrame {
    // Pixels of the local origin, and of one local unit along x and along y.
    Vec2 origin;
    Vec2 ex{1.0f, 0.0f};
    Vec2 ey{0.0f, 1.0f};

    // The frame of a transform (its world position, rotation and scale seen from the front).
    static UiFrame Of(const Transform& t) {
        const Vec3 o = t.Position();
        const Vec3 x = t.TransformVector({1.0f, 0.0f, 0.0f});
        const Vec3 y = t.TransformVector({0.0f, 1.0f, 0.0f});
        return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
    }

    // A local point in pixels.
    constexpr Vec2 ToScreen(Vec2 local) const { return origin + ex * local.x + ey * local.y; }
    // A screen point in local units; false when the frame is collapsed (scaled to nothing),
    // which also means nothing can be hit on it.
    bool ToLocal(Vec2 screen, Vec2& local) const {
        const float det = ex.x * ey.y - ex.y * ey.x;
        if (det > -1e-8f && det < 1e-8f) return false;
        const Vec2 d = screen - origin;
        local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
        return true;
    }
    // Pixels per local unit along each axis.
    float ScaleX() const { return ex.Length(); }
    float ScaleY() const { return ey.Length(); }
};

} // namespace engine
