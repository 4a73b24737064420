/*
 * Makes one scenery template per environment theme and offers it in two ways: registered under a
 * kind name for level files, or instantiated at once under a part. Build sets the theme's spread
 * on the component, hangs the piece objects under a "Pieces" child, records references to them in
 * the component and then switches that child off. The mesh set is passed in as a shared pointer,
 * so templates built from one set share its geometry.
 */
#include "art/scenery/ArtSceneryKinds.h"

#include <array>
#include <utility>

#include "art/core/ArtPalette.h"
#include "art/scenery/ArtScenery.h"
#include "art/scenery/ArtSceneryMeshes.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "track/EnvironmentPart.h"
#include "track/LevelKinds.h"

using engine::GameObject;

namespace {

// Spacing along the road and the band beside it, by theme value: cities and cones stand
// close and dense, the shapes float nearer, the islands lie far apart on the open sea.
struct Spread {
    float spacing, nearDistance, farDistance;
};
// One row per theme in enumeration order, as Build indexes it by value. A theme added without a
// row would get zeros, because missing initialisers are zero-filled, and so a spacing of 0.
constexpr std::array<Spread, ENVIRONMENT_THEME_COUNT> SPREADS = {{{11.0f, 8.0f, 40.0f},
                                                                  {11.0f, 8.0f, 40.0f},
                                                                  {5.0f, 6.0f, 28.0f},
                                                                  {10.0f, 7.0f, 40.0f},
                                                                  {18.0f, 12.0f, 60.0f}}};

// A hidden piece: white materials, one per sub-mesh, which the layout colours per copy.
void AddPiece(GameObject* holder, const std::shared_ptr<engine::Mesh>& mesh,
              std::vector<engine::Ref<GameObject>>& out) {
    GameObject* piece = ArtPalette::AddPart(mesh->name, holder, mesh, ArtPalette::Lit(ArtPalette::WHITE),
                                            engine::Vec3::Zero());
    // AddPart was given a single material, so a mesh with an accent sub-mesh gets its second slot
    // here, as the towers and the ringed cone do.
    if (mesh->SubMeshCount() > 1)
        piece->GetComponent<engine::MeshRenderer>()->SetSharedMaterials(
            {ArtPalette::Lit(ArtPalette::WHITE), ArtPalette::Lit(ArtPalette::WHITE)});
    out.emplace_back(piece);
}

template <size_t N>
void AddPieces(GameObject* holder, const std::array<std::shared_ptr<engine::Mesh>, N>& meshes,
               std::vector<engine::Ref<GameObject>>& out) {
    for (const auto& mesh : meshes) AddPiece(holder, mesh, out);
}

GameObject* AddGround(GameObject* holder, const std::shared_ptr<engine::Mesh>& mesh, engine::Rgba color) {
    return ArtPalette::AddPart(mesh->name, holder, mesh, ArtPalette::Lit(color), engine::Vec3::Zero());
}

void AddThemePieces(EnvironmentTheme theme, const ArtSceneryMeshes& meshes, GameObject* holder,
                    ArtScenery& scenery) {
    const ArtThemeLook& look = ArtThemes::Look(theme);
    switch (theme) {
        case EnvironmentTheme::BlueCity:
        case EnvironmentTheme::PurpleCity:
            AddPieces(holder, meshes.towers, scenery.pieces);
            scenery.ground = AddGround(holder, meshes.floor, look.ground);
            break;
        // The ground reference stays empty here; the other cases set it, in the ground colour of
        // their look.
        case EnvironmentTheme::Abstract:
            AddPieces(holder, meshes.shapes, scenery.pieces);
            break;
        case EnvironmentTheme::ConeAbstract:
            AddPieces(holder, meshes.cones, scenery.pieces);
            scenery.ground = AddGround(holder, meshes.floor, look.ground);
            break;
        case EnvironmentTheme::Water:
            // The plain island has to come first, since front() is what gets repeated: the list
            // ends as Island, PalmIsland, Rock, Island.
            AddPieces(holder, meshes.islands, scenery.pieces);
            // Plain islands come up twice as often as the palm and the rock.
            scenery.pieces.push_back(scenery.pieces.front());
            scenery.ground = AddGround(holder, meshes.sea, look.ground);
            break;
    }
}

} // namespace

std::string ArtSceneryKinds::KindName(EnvironmentTheme theme) {
    return std::string(EnvironmentThemeName(theme)) + "Scenery";
}

std::unique_ptr<GameObject> ArtSceneryKinds::Build(EnvironmentTheme theme,
                                                   const std::shared_ptr<const ArtSceneryMeshes>& meshes) {
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate(KindName(theme));
    auto* scenery = root->AddComponent<ArtScenery>();
    scenery->theme = theme;
    // The theme must be one of the enumeration's values, as it indexes the table directly.
    const Spread& spread = SPREADS[static_cast<size_t>(theme)];
    scenery->spacing = spread.spacing;
    scenery->nearDistance = spread.nearDistance;
    scenery->farDistance = spread.farDistance;
    GameObject* holder = GameObject::Create("Pieces", root.get());
    AddThemePieces(theme, *meshes, holder, *scenery);
    holder->SetActive(false);
    return root;
}

void ArtSceneryKinds::Register() {
    // Each registered lambda holds this pointer, so the mesh set lives as long as any of the
    // registrations; Build itself runs anew on every call of a lambda.
    const std::shared_ptr<const ArtSceneryMeshes> meshes = ArtSceneryMeshes::Make();
    for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i) {
        const auto theme = static_cast<EnvironmentTheme>(i);
        LevelKinds::Register(KindName(theme), LevelKindCategory::Scenery,
                             [theme, meshes] { return Build(theme, meshes); });
    }
}

GameObject* ArtSceneryKinds::BuildHolder(GameObject* part,
                                         const std::shared_ptr<const ArtSceneryMeshes>& meshes) {
    GameObject* holder = GameObject::Create("Scenery", part);
    auto* environment = holder->AddComponent<EnvironmentPart>();
    for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i) {
        // The template is only a mould: it is destroyed at the end of each turn, and the holder
        // keeps the instance made from it. Counting up by value appends the variants in theme
        // order.
        const std::unique_ptr<GameObject> made = Build(static_cast<EnvironmentTheme>(i), meshes);
        environment->themes.emplace_back(engine::Instantiate(*made, holder));
    }
    return holder;
}
