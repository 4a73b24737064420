/*
 * Keeps a fixed table of colours per environment theme and applies them to a level. DressLevel is
 * the full path: it writes the sky, fog and ambient colours into the global render settings, then
 * puts one set of road materials on the road stretches it finds. Look is the single way into the
 * table, so its fallback covers the other methods too.
 */
#include "art/scenery/ArtThemes.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "track/GroupPath.h"

using engine::Rgba;

namespace {

// Indexed by theme value.
constexpr std::array<ArtThemeLook, ENVIRONMENT_THEME_COUNT> LOOKS = {{
    // BlueCity: blue towers with white windows under a clear sky.
    {{0.80f, 0.92f, 1.00f},
     {0.22f, 0.52f, 0.95f},
     {0.50f, 0.54f, 0.62f},
     {0.93f, 0.95f, 0.98f},
     {0.30f, 0.42f, 0.66f},
     {{{0.25f, 0.50f, 0.90f}, {0.36f, 0.62f, 0.98f}, {0.20f, 0.40f, 0.78f}, {0.46f, 0.72f, 1.00f}}},
     {1.00f, 1.00f, 1.00f},
     {0.62f, 0.76f, 0.94f}},
    // PurpleCity: violet towers with pink trims in a pink evening.
    {{0.99f, 0.85f, 0.94f},
     {0.55f, 0.40f, 0.92f},
     {0.52f, 0.48f, 0.60f},
     {0.96f, 0.93f, 0.97f},
     {0.50f, 0.34f, 0.68f},
     {{{0.55f, 0.35f, 0.85f}, {0.68f, 0.46f, 0.95f}, {0.45f, 0.28f, 0.75f}, {0.78f, 0.56f, 0.98f}}},
     {1.00f, 0.50f, 0.78f},
     {0.84f, 0.70f, 0.93f}},
    // Abstract: pastel shapes floating in a peach haze.
    {{1.00f, 0.93f, 0.86f},
     {0.62f, 0.72f, 1.00f},
     {0.56f, 0.55f, 0.58f},
     {0.97f, 0.96f, 0.94f},
     {0.55f, 0.50f, 0.70f},
     {{{1.00f, 0.70f, 0.76f}, {0.65f, 0.85f, 1.00f}, {0.74f, 0.95f, 0.70f}, {1.00f, 0.90f, 0.58f}}},
     {0.85f, 0.70f, 1.00f},
     {0.95f, 0.88f, 0.86f}},
    // ConeAbstract: cones and spikes under a teal sky.
    {{0.86f, 0.98f, 0.95f},
     {0.28f, 0.70f, 0.80f},
     {0.50f, 0.56f, 0.56f},
     {0.95f, 0.97f, 0.96f},
     {0.26f, 0.48f, 0.54f},
     {{{0.30f, 0.80f, 0.75f}, {1.00f, 0.62f, 0.45f}, {0.98f, 0.85f, 0.40f}, {0.45f, 0.60f, 0.95f}}},
     {1.00f, 1.00f, 1.00f},
     {0.70f, 0.90f, 0.88f}},
    // Water: a blue sea with sandy islands.
    {{0.84f, 0.96f, 1.00f},
     {0.28f, 0.62f, 0.98f},
     {0.52f, 0.56f, 0.62f},
     {0.98f, 0.96f, 0.90f},
     {0.34f, 0.54f, 0.72f},
     {{{0.98f, 0.88f, 0.62f}, {0.42f, 0.80f, 0.40f}, {0.60f, 0.42f, 0.25f}, {0.70f, 0.72f, 0.76f}}},
     {1.00f, 1.00f, 1.00f},
     {0.16f, 0.60f, 0.86f}},
}};

} // namespace

// A negative value turns into a huge index when cast to size_t, so the one comparison catches
// values on both sides of the range. The reference points into a constant table and stays valid
// for the whole run.
const ArtThemeLook& ArtThemes::Look(EnvironmentTheme theme) {
    const auto index = static_cast<size_t>(theme);
    return index < LOOKS.size() ? LOOKS[index] : LOOKS[size_t(EnvironmentTheme::PurpleCity)];
}

void ArtThemes::ApplySky(EnvironmentTheme theme) {
    const ArtThemeLook& look = Look(theme);
    // These settings are global, so the last theme applied is the one in force.
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    settings.skyHorizonColor = look.skyHorizon;
    settings.skyTopColor = look.skyTop;
    settings.fogColor = look.skyHorizon;
    settings.ambientLight = look.ambient;
}

std::vector<std::shared_ptr<engine::Material>> ArtThemes::RoadMaterials(EnvironmentTheme theme) {
    const ArtThemeLook& look = Look(theme);
    // Each call makes new materials, so a caller that wants roads to share them must keep the
    // returned list. Its order decides which part of the road gets which colour.
    return {std::make_shared<engine::Material>(look.roadSurface, "Road"),
            std::make_shared<engine::Material>(look.roadWall, "RoadWall"),
            std::make_shared<engine::Material>(Rgba::White(), "RoadUnused")};
}

void ArtThemes::DressLevel(engine::GameObject& levelRoot, EnvironmentTheme theme) {
    ApplySky(theme);
    // Made once before the loop; calling this per road would give every stretch its own copies.
    const auto materials = RoadMaterials(theme);
    // Only roads that already exist are found, so this has to run after the level has created
    // them. A road without a MeshRenderer is passed over.
    for (const RoadCreator::GroupPath* road : levelRoot.GetComponentsInChildren<RoadCreator::GroupPath>(true))
        if (auto* renderer = road->GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterials(materials);
}
