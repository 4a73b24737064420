#pragma once
// An axis-aligned rectangle of the interface: in the local units of the rectangle's own
// object (canvas units under a canvas), y up.

#include "platform/core/Vec2.h"

namespace engine {

struct UiRect {
    // Bottom-left corner and size.
    Vec2 min;
    Vec2 size;

    // Top-right corner.
    constexpr Vec2 Max() const { return min + size; }
    constexpr Vec2 Center() const { return min + size * 0.5f; }
    // Whether `p` lies inside, edges included.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

} // namespace engine
