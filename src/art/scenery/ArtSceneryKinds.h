#pragma once
// The scenery kinds level files name in a scenery holder's `themes`, one per theme and in
// theme order: "BlueCityScenery", "PurpleCityScenery", "AbstractScenery",
// "ConeAbstractScenery", "WaterScenery". Each makes an ArtScenery with its hidden pieces;
// a file may set its `seed`, `spacing`, `nearDistance` and `farDistance`.

#include <memory>
#include <string>

#include "track/EnvironmentTheme.h"

namespace engine {
class GameObject;
}
struct ArtSceneryMeshes;

class ArtSceneryKinds {
public:
    // The kind name of a theme's scenery ("WaterScenery").
    static std::string KindName(EnvironmentTheme theme);
    // Registers the five kinds with the level loader; every copy shares one set of meshes.
    static void Register();
    // The template of one theme's scenery: an ArtScenery over a hidden "Pieces" holder.
    static std::unique_ptr<engine::GameObject> Build(EnvironmentTheme theme,
                                                     const std::shared_ptr<const ArtSceneryMeshes>& meshes);
    // A scenery holder under `part` with one variant of every theme, as a level file with
    // all five kinds would make (for levels built in code).
    static engine::GameObject* BuildHolder(engine::GameObject* part,
                                           const std::shared_ptr<const ArtSceneryMeshes>& meshes);
};
