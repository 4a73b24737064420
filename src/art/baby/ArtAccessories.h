#pragma once
// The accessory that tells a skin apart at a glance, even from behind and above where the
// game camera sees the babies: a bow, a cap, a flower, a crown or glasses for the skins, and
// bunny ears, a beanie, headphones or a propeller cap for the menu front-end's characters;
// each one mesh in its colours, in the head's space (head centre at the origin, face
// towards +z).

#include <memory>

#include "platform/core/Rgba.h"

namespace engine {
class Mesh;
}

enum class ArtAccessory { Bow, Cap, Flower, Crown, Glasses, BunnyEars, Beanie, Headphones, PropellerCap };

class ArtAccessories {
public:
    // Whether the accessory covers the top of the head, so the hair is the short one under it.
    static bool CoversHair(ArtAccessory kind) {
        return kind == ArtAccessory::Cap || kind == ArtAccessory::Beanie ||
               kind == ArtAccessory::PropellerCap;
    }
    // The accessory's mesh in its main and second colour (knot, button, centre, jewels);
    // `far`: with fewer segments, for a baby far from the camera.
    static std::shared_ptr<engine::Mesh> Make(ArtAccessory kind, engine::Rgba main, engine::Rgba second,
                                              bool far = false);
};
