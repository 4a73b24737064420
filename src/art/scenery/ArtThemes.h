#pragma once
// The look of each environment theme: the sky and the fog that matches it (so the road
// melts into the distance), the ambient fill, the road's tint and the scenery's colours.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Rgba.h"
#include "track/EnvironmentTheme.h"

namespace engine {
class GameObject;
class Material;
} // namespace engine

struct ArtThemeLook {
    // Sky from the horizon (also the fog's colour) to the top; light that reaches every face.
    engine::Rgba skyHorizon;
    engine::Rgba skyTop;
    engine::Rgba ambient;
    // The road: a light surface and darker walls, so its edges read against the scenery.
    engine::Rgba roadSurface;
    engine::Rgba roadWall;
    // The scenery: its main colours, an accent (windows, trims, foam) and what lies below
    // (the city floor, the sea).
    std::array<engine::Rgba, 4> shapes;
    engine::Rgba accent;
    engine::Rgba ground;
};

class ArtThemes {
public:
    // The look of a theme (PurpleCity's for a value outside the enumeration).
    static const ArtThemeLook& Look(EnvironmentTheme theme);
    // Puts the theme's sky, fog colour and ambient fill into the render settings; the fog
    // distances stay with the run.
    static void ApplySky(EnvironmentTheme theme);
    // The road renderer's three materials for a theme: surface, walls, and the unused third.
    static std::vector<std::shared_ptr<engine::Material>> RoadMaterials(EnvironmentTheme theme);
    // Dresses a level for a theme: the sky, and one shared set of road materials on every
    // road stretch below `levelRoot` (hidden ones included).
    static void DressLevel(engine::GameObject& levelRoot, EnvironmentTheme theme);
};
