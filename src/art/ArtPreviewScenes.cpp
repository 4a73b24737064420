/*
 * Builds small demonstration scenes out of game art, one function per scene, reached by name
 * through a table. A scene function sets sun, sky and fog, then a camera and its figures or
 * effects, all straight into the active scene; nothing is cleared first, so a second build adds to
 * what stands there. Scenes with babies register the skins at the start, because the figures are
 * copies of prefabs loaded by name. The themed scenes go further and run a generated level text
 * through the real loader, then place the chain and the camera along its road.
 */
#include "art/ArtPreviewScenes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <string>

#include "art/ArtPodium.h"
#include "art/ElementTemplates.h"
#include "art/baby/ArtBaby.h"
#include "art/baby/ArtFillSpread.h"
#include "art/baby/ArtSkins.h"
#include "art/core/ArtEffects.h"
#include "art/core/ArtPalette.h"
#include "art/scenery/ArtSceneryKinds.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "run/FinishStage.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"
#include "track/Level.h"
#include "track/LevelLoader.h"
#include "track/LevelPart.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

// Babies matches this list by index with its five front-row states, so the two must stay the same
// length; Podium wraps round it with a remainder.
constexpr std::array<PlayerSkin, 5> ALL_SKINS = {PlayerSkin::Default, PlayerSkin::Dress2, PlayerSkin::Dress3,
                                                 PlayerSkin::Dress4, PlayerSkin::Dress5};

void Sun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>();
}

// Fog takes the horizon's colour, so distant ground fades into the sky without a visible edge.
// Theme moves the fog distances afterwards, which works only after this call, since it sets them
// too.
void Look(Rgba horizon, Rgba top) {
    engine::RenderSettings& look = engine::RenderSettings::Get();
    look.fog = true;
    look.fogColor = horizon;
    look.fogStartDistance = 30.0f;
    look.fogEndDistance = 90.0f;
    look.skyHorizonColor = horizon;
    look.skyTopColor = top;
}

engine::Camera* Camera(Vec3 position, Quat rotation, float fov) {
    GameObject* object = GameObject::Create("Main Camera");
    object->GetTransform().SetPositionAndRotation(position, rotation);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->fieldOfView = fov;
    return camera;
}

// The box is centred on `at`, so its top lies at at.y + size.y / 2: -0.25 + 0.25 in Babies and
// -2.5 + 2.5 in Chain both give 0, the height the babies stand on.
void Ground(Vec3 at, Vec3 size, Rgba color) {
    ArtPalette::AddPart("Ground", nullptr, engine::Primitives::Box(size), ArtPalette::Lit(color), at);
}

// Gives null when the skin's prefab can't be loaded, so ArtSkins::Register has to run earlier in
// the scene. Yaw 0 faces +z and 180 faces -z.
SkinModel* Baby(PlayerSkin skin, Vec3 at, float yaw, const char* trigger) {
    const GameObject* prefab = engine::Prefabs::Load(AssetManager::SkinModelName(skin));
    if (!prefab) return nullptr;
    GameObject* copy = engine::Instantiate(*prefab, at, Quat::Euler(0.0f, yaw, 0.0f));
    auto* model = copy->GetComponent<SkinModel>();
    model->animator->SetTrigger(trigger);
    return model;
}

void MakeHeavy(SkinModel& model) {
    // Blend shape weights run to 100 while ArmSpace runs to 1; both are at their full value here,
    // and Theme scales the same pair by its weight. An empty mesh reference is passed over.
    for (const auto& mesh : {model.body, model.dress, model.hair})
        if (mesh) mesh->SetBlendShapeWeight(0, 100.0f);
    model.animator->SetFloat("ArmSpace", 1.0f);
}

// Front row: the five skins facing the camera, each in another state (the last one flying
// with its wings out); back row: the same from behind, running, the middle one heavy.
void Babies() {
    ArtSkins::Register();
    Sun();
    Look({0.98f, 0.86f, 0.94f}, {0.58f, 0.46f, 0.95f});
    // The camera looks towards -z, so babies with yaw 0 face it, and the first skin, at x = -1.5,
    // appears at the right of the picture.
    Camera({0.0f, 1.9f, 4.6f}, Quat::Euler(14.0f, 180.0f, 0.0f), 50.0f);
    Ground({0.0f, -0.25f, 0.0f}, {6.0f, 0.5f, 6.0f}, {0.9f, 0.9f, 0.94f});
    constexpr std::array<const char*, 5> FRONT = {"Idle", "Running", "Win", "Dancing", "Fly"};
    for (size_t i = 0; i < ALL_SKINS.size(); ++i) {
        const float x = (float(i) - 2.0f) * 0.75f;
        if (SkinModel* m = Baby(ALL_SKINS[i], {x, 0.0f, 1.2f}, 0.0f, FRONT[i]); m && i == 4)
            m->wingsAnimator->SetTrigger("open");
        // Index 2 has x = 0, so the heavy baby stands in the middle of its row, between slim ones
        // to compare it with.
        if (SkinModel* m = Baby(ALL_SKINS[i], {x, 0.0f, -0.6f}, 180.0f, "Running"); m && i == 2)
            MakeHeavy(*m);
    }
}

// The game's view: a chain of babies running away from the camera down a road.
void Chain() {
    ArtSkins::Register();
    Sun();
    Look({0.98f, 0.86f, 0.94f}, {0.58f, 0.46f, 0.95f});
    // Pitched 30 degrees from 6.5 m up, the view's centre meets the road about 11.3 m ahead, near
    // z = 5.3, just behind the leader at z = 6. Theme uses the same offset and pitch.
    Camera({0.0f, 6.5f, -6.0f}, Quat::Euler(30.0f, 0.0f, 0.0f), 55.0f);
    Ground({0.0f, -2.5f, 40.0f}, {6.0f, 5.0f, 100.0f}, {0.9f, 0.9f, 0.94f});
    for (int i = 0; i < 10; ++i) {
        const PlayerSkin skin = i == 0 ? PlayerSkin::Dress4 : PlayerSkin::Default;
        // Odd babies step 0.3 m aside, so the line isn't perfectly straight; the tenth ends at 6 -
        // 0.85 * 9 = -1.65.
        Baby(skin, {0.3f * float(i % 2), 0.0f, 6.0f - 0.85f * float(i)}, 0.0f, "Running");
    }
}

// A level of one theme as a level file would give it: a winding road with the five
// scenery kinds beside it, gems and babies on it.
std::string PreviewLevel(EnvironmentTheme theme) {
    std::string kinds;
    // The cast relies on the theme values running from 0 to ENVIRONMENT_THEME_COUNT - 1 without
    // gaps.
    for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i)
        kinds += (i ? ", " : "") + std::string("{ \"kind\": \"") +
                 ArtSceneryKinds::KindName(static_cast<EnvironmentTheme>(i)) + "\" }";
    return R"({ "format": 1, "snakeLength": 6, "theme": ")" + std::string(EnvironmentThemeName(theme)) +
           R"(", "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 70], [30, 0, 150],
           [30, 0, 300]] }, "scenery": [ { "themes": [ )" +
           kinds + R"( ] } ], "elements": [
           { "kind": "GroupElement", "fields": { "position": 24 }, "children": [
             { "kind": "CoinElement", "transform": { "position": [-1.5, 0, 0] } },
             { "kind": "CoinElement", "transform": { "position": [-1.5, 0, 2] } },
             { "kind": "BabyElement", "transform": { "position": [1.5, 0, 1] } } ] } ] } ] })";
}

// The game's view of a level of one theme: a chain of `babies` on the road at a `weight`
// (0..1), the camera behind it.
void Theme(EnvironmentTheme theme, int babies = 7, float weight = 0.0f) {
    // All three come before the level is loaded: its text names scenery and element kinds, and the
    // baby element falls back to a plain capsule figure if the default skin isn't registered when
    // its template is built.
    ArtSkins::Register();
    ArtSceneryKinds::Register();
    ElementTemplates::Register();
    Sun();
    Look(ArtThemes::Look(theme).skyHorizon, ArtThemes::Look(theme).skyTop);
    engine::RenderSettings::Get().fogStartDistance = 80.0f;
    engine::RenderSettings::Get().fogEndDistance = 150.0f;
    std::string error;
    // If loading fails, the loader's message goes to the error stream and the scene keeps just its
    // sun and sky.
    const auto made = LevelLoader::FromText(PreviewLevel(theme), "preview", "Level", error);
    if (!made) {
        std::cerr << "art-preview: " << error << "\n";
        return;
    }
    auto* level = engine::Instantiate(*made)->GetComponent<Level>();
    level->Init();
    const LevelPart* road = level->CurrentPart();
    // The leader 8 m into the road, the chain behind it, the camera where the game puts it.
    const float LEADER = 8.0f + 0.85f * float(babies - 7), SPACING = 0.85f;
    for (int i = 0; i < babies; ++i) {
        // A longer chain moves its leader forward, so the tail stays put: 7 babies run from 8 m
        // back to 2.9 m, 40 from 36.05 m back to the same 2.9 m. Dividing by the length turns
        // metres into the 0..1 position the road expects.
        const float t = std::max(0.0f, LEADER - SPACING * float(i)) / road->Length();
        GameObject* baby = engine::Instantiate(*engine::Prefabs::Load("DefaultModel"),
                                               road->GetPointAtTime(t), road->GetDirectionAtTime(t));
        auto* model = baby->GetComponent<SkinModel>();
        model->animator->SetTrigger("Running");
        // At weight zero the babies keep the template's own shape.
        if (!(weight > 0.0f)) continue;
        for (const auto& mesh : {model->body, model->dress, model->hair})
            mesh->SetBlendShapeWeight(0, weight * 100.0f);
        model->animator->SetFloat("ArmSpace", weight);
    }
    const float t = LEADER / road->Length();
    const Quat heading = road->GetDirectionAtTime(t);
    // Turning the offset by the road's heading keeps the camera behind the leader on a bend. The
    // heading stands left of the pitch so that the tilt is about the camera's own sideways axis.
    Camera(road->GetPointAtTime(t) + heading * Vec3{0.0f, 6.5f, -6.0f},
           heading * Quat::Euler(30.0f, 0.0f, 0.0f), 55.0f);
}

// The landing seen from the podium's camera: winners on their places, the chain dancing on
// the runway behind them, the multiplier board and the confetti.
void Podium() {
    ArtSkins::Register();
    Sun();
    Look(ArtThemes::Look(EnvironmentTheme::PurpleCity).skyHorizon,
         ArtThemes::Look(EnvironmentTheme::PurpleCity).skyTop);
    FinishStage* stage = ArtPodium::Build();
    stage->xText->text = "X4";
    engine::Camera* camera = stage->finishCamera.Get();
    // The stage brings its own camera, disabled at first, so this scene switches that one on
    // instead of making another.
    camera->isMain = true;
    camera->SetEnabled(true);
    // Seven winners fill the front row of five and two places behind it, the skins starting again
    // at the sixth. The count must not pass ArtPodium::POINTS.
    for (size_t i = 0; i < 7; ++i) {
        const Vec3 at = stage->babyPoints[i]->GetTransform().Position();
        Baby(ALL_SKINS[i % ALL_SKINS.size()], at, 0.0f, "Win");
    }
    for (int i = 0; i < 6; ++i)
        Baby(PlayerSkin::Dress4, {0.3f * float(i % 2) - 0.15f, 0.0f, -0.85f * float(i)}, 0.0f, "Dancing");
}

// The effects half-way through: a burst, sparkles of a gem and a key, the two pop-ups.
void Effects() {
    Sun();
    Look({0.99f, 0.85f, 0.94f}, {0.55f, 0.40f, 0.92f});
    Camera({0.0f, 1.5f, -5.0f}, Quat::Euler(8.0f, 0.0f, 0.0f), 50.0f);
    GameObject* burst = ArtEffects::BuildExplosion(nullptr);
    burst->GetComponent<engine::ParticleSystem>()->startColor = {1.0f, 0.45f, 0.65f};
    // The burst has a second particle system on its first child, which needs the colour as well.
    // Colours and positions are set before activation, so the effects start with them.
    burst->Child(0)->GetComponent<engine::ParticleSystem>()->startColor = {1.0f, 0.45f, 0.65f};
    burst->GetTransform().SetPosition({-1.2f, 1.0f, 0.0f});
    burst->SetActive(true);
    GameObject* gem = ArtEffects::BuildSparkle("GemSparkle", ArtPalette::GEM, nullptr);
    gem->GetTransform().SetPosition({1.2f, 1.0f, 0.0f});
    gem->SetActive(true);
    GameObject* key = ArtEffects::BuildSparkle("KeySparkle", ArtPalette::GOLD, nullptr);
    key->GetTransform().SetPosition({0.0f, 2.4f, 0.0f});
    key->SetActive(true);
    GameObject* gain = ArtEffects::BuildPopUp("Gain", "+1", ArtPalette::GAIN, nullptr);
    gain->GetTransform().SetPosition({-0.6f, 0.0f, 0.0f});
    gain->SetActive(true);
    GameObject* loss = ArtEffects::BuildPopUp("Loss", "-1", ArtPalette::LOSS, nullptr);
    loss->GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
    loss->SetActive(true);
}

// A flight as the game camera sees it: the chain high up, wings out.
void Flight() {
    ArtSkins::Register();
    Sun();
    Look(ArtThemes::Look(EnvironmentTheme::BlueCity).skyHorizon,
         ArtThemes::Look(EnvironmentTheme::BlueCity).skyTop);
    Camera({0.0f, 13.0f, -9.0f}, Quat::Euler(28.0f, 0.0f, 0.0f), 60.0f);
    for (int i = 0; i < 8; ++i) {
        SkinModel* m = Baby(i % 2 ? PlayerSkin::Dress2 : PlayerSkin::Dress5,
                            {0.2f * float(i % 3), 5.0f, 2.0f - 0.85f * float(i)}, 0.0f, "Fly");
        // The wings have an animator of their own, apart from the body's "Fly".
        m->wingsAnimator->SetTrigger("open");
    }
}

// The result screen's fill: the same skin empty, a third, two thirds and full.
void Fill() {
    ArtSkins::Register();
    Sun();
    Look({0.99f, 0.85f, 0.94f}, {0.55f, 0.40f, 0.92f});
    Camera({0.0f, 0.8f, 3.4f}, Quat::Euler(4.0f, 180.0f, 0.0f), 50.0f);
    constexpr std::array<float, 4> LEVELS = {0.0f, 0.33f, 0.66f, 1.0f};
    for (size_t i = 0; i < LEVELS.size(); ++i) {
        SkinModel* m = Baby(PlayerSkin::Dress3, {(float(i) - 1.5f) * 0.7f, 0.0f, 0.0f}, 0.0f, "Idle");
        // With the animators off the four hold the same pose, and the fill alone tells them apart.
        m->animator->SetEnabled(false);
        // This path depends on the order of children in the skin template; reordering them there
        // would pick another object.
        auto* head = m->GetGameObject()->Child(0)->Child(2)->GetComponent<engine::Renderer>();
        // The level is a share of the way from EMPTY to FULL, not the shader's value itself: 0
        // gives EMPTY, 1 gives FULL.
        head->GetMaterial()->SetFloat("_FillAmount",
                                      engine::Lerp(ArtFillSpread::EMPTY, ArtFillSpread::FULL, LEVELS[i]));
    }
}

struct Scene {
    const char* name;
    void (*build)();
};

// Names and Build both read this table, so a new scene needs just an entry and a larger size. A
// size above the number of entries would leave null names, which both functions would then read.
constexpr std::array<Scene, 13> SCENES = {
    {{"babies", Babies},
     {"chain", Chain},
     {"podium", Podium},
     {"effects", Effects},
     {"fill", Fill},
     {"flight", Flight},
     {"BlueCity", [] { Theme(EnvironmentTheme::BlueCity); }},
     {"PurpleCity", [] { Theme(EnvironmentTheme::PurpleCity); }},
     {"Abstract", [] { Theme(EnvironmentTheme::Abstract); }},
     {"ConeAbstract", [] { Theme(EnvironmentTheme::ConeAbstract); }},
     {"Water", [] { Theme(EnvironmentTheme::Water); }},
     {"crowd", [] { Theme(EnvironmentTheme::BlueCity, 40, 0.0f); }},
     {"heavycrowd", [] { Theme(EnvironmentTheme::BlueCity, 40, 0.6f); }}}};

} // namespace

std::string ArtPreviewScenes::Names() {
    std::string names;
    for (const Scene& s : SCENES) {
        if (!names.empty()) names += '|';
        names += s.name;
    }
    return names;
}

// The name must match exactly, including case. True says that the name was found and its function
// ran.
bool ArtPreviewScenes::Build(std::string_view name) {
    for (const Scene& s : SCENES) {
        if (name != s.name) continue;
        s.build();
        return true;
    }
    return false;
}
