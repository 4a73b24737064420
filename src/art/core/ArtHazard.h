#pragma once
// The look of everything that takes babies: a solid box in a danger red, a band of slanted
// yellow and black hazard stripes round its upper part, and a light top edge, so that an
// obstacle reads as dangerous from far away and its top shows where it ends. One mesh with
// vertex colours (drawn with a white material), built at its real size so the stripes keep
// their shape.

#include <memory>

#include "platform/core/Rgba.h"
#include "platform/core/Vec3.h"

namespace engine {
class Mesh;
} // namespace engine

class ArtHazard {
public:
    static constexpr engine::Rgba BODY{0.78f, 0.16f, 0.20f};
    static constexpr engine::Rgba STRIPE_LIGHT{1.00f, 0.80f, 0.10f};
    static constexpr engine::Rgba STRIPE_DARK{0.12f, 0.11f, 0.14f};
    static constexpr engine::Rgba EDGE{1.00f, 0.96f, 0.88f};

    // Height of the light edge under the top face, and width of one stripe, metres.
    static constexpr float EDGE_HEIGHT = 0.08f;
    static constexpr float STRIPE_WIDTH = 0.28f;

    // A box of `size` centred on the origin (standing: on the origin), its band of stripes
    // `band` metres tall right under the edge (the whole side below the edge when it is taller
    // than the box), the body below.
    static std::shared_ptr<engine::Mesh> Box(engine::Vec3 size, float band, bool standing = false);
    // The same box shrunk to a unit box centred on the origin, for a piece whose object's
    // scale is its size (as the blocks of a wall, which a level may narrow): drawn at that
    // scale it looks like Box(size, band).
    static std::shared_ptr<engine::Mesh> UnitBox(engine::Vec3 size, float band);
};
