#include "art/ArtPodium.h"

#include <string>

#include "art/core/ArtEffects.h"
#include "art/core/ArtPalette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "run/FinishStage.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

// The stage's top is the podium's y = 0, where the babies stand.
constexpr float STAGE_RADIUS = 3.8f;
constexpr float STAGE_DEPTH = 1.2f;
constexpr Vec3 STAGE_CENTRE{0.0f, 0.0f, 2.4f};
// The runway reaches back far enough for a long chain lining up behind the stage.
constexpr float RUNWAY_WIDTH = 5.2f;
constexpr float RUNWAY_FROM = -14.0f;
// The first row of places, in front of the stage's centre line.
constexpr float FIRST_ROW_Z = 1.5f;
// The board stands behind the winners, high enough to show over their heads.
constexpr Vec3 BOARD_AT{0.0f, 3.3f, -1.2f};
// The camera in front of the stage looks back down at the winners.
constexpr Vec3 CAMERA_AT{0.0f, 3.4f, 9.0f};
constexpr float CAMERA_PITCH = 16.0f;
constexpr float CAMERA_FOV = 55.0f;

constexpr Rgba STAGE_TOP{1.0f, 0.96f, 0.98f};
constexpr Rgba STAGE_SIDE{1.0f, 0.45f, 0.68f};
constexpr Rgba RUNWAY{0.96f, 0.94f, 1.0f};
constexpr Rgba BOARD{0.55f, 0.35f, 0.95f};

void BuildStage(GameObject* root) {
    const auto cylinder = engine::Primitives::Cylinder(0.5f, 1.0f, 40);
    const float d = 2.0f * STAGE_RADIUS;
    ArtPalette::AddPart("Stage", root, cylinder, ArtPalette::Lit(STAGE_SIDE),
                        STAGE_CENTRE - Vec3{0, STAGE_DEPTH * 0.5f, 0}, {d, STAGE_DEPTH, d});
    ArtPalette::AddPart("StageTop", root, cylinder, ArtPalette::Lit(STAGE_TOP),
                        STAGE_CENTRE - Vec3{0, 0.02f, 0}, {d - 0.5f, 0.06f, d - 0.5f});
    ArtPalette::AddPart("GoldRim", root, engine::Primitives::Torus(0.5f, 0.03f, 48, 8),
                        ArtPalette::Lit(ArtPalette::GOLD), STAGE_CENTRE, {d - 0.1f, 1.0f, d - 0.1f});
    const float length = STAGE_CENTRE.z - RUNWAY_FROM;
    const auto box = engine::Primitives::Box();
    ArtPalette::AddPart("Runway", root, box, ArtPalette::Lit(RUNWAY),
                        {0.0f, -STAGE_DEPTH * 0.5f - 0.01f, RUNWAY_FROM + length * 0.5f},
                        {RUNWAY_WIDTH, STAGE_DEPTH, length});
    for (const float side : {-1.0f, 1.0f})
        ArtPalette::AddPart("RunwayEdge", root, box, ArtPalette::Lit(ArtPalette::GOLD),
                            {side * RUNWAY_WIDTH * 0.5f, 0.0f, RUNWAY_FROM + length * 0.5f},
                            {0.12f, 0.1f, length});
}

void BuildPoints(GameObject* root, FinishStage& stage) {
    GameObject* points = GameObject::Create("BabyPoints", root);
    for (int i = 0; i < ArtPodium::POINTS; ++i) {
        GameObject* point = GameObject::Create("Point " + std::to_string(i + 1), points);
        const float x = (float(i % ArtPodium::ROW) - float(ArtPodium::ROW - 1) * 0.5f) * ArtPodium::SPACING;
        const int row = i / ArtPodium::ROW;
        const float z = FIRST_ROW_Z + float(row) * ArtPodium::SPACING;
        point->GetTransform().SetLocalPosition({x, 0.0f, z});
        stage.babyPoints.emplace_back(point);
    }
}

// The multiplier board: a panel on two posts with the label on its front, facing the
// podium's camera.
void BuildBoard(GameObject* root, FinishStage& stage) {
    GameObject* board = GameObject::Create("Board", root);
    board->GetTransform().SetLocalPosition(BOARD_AT);
    const auto box = engine::Primitives::Box();
    ArtPalette::AddPart("Panel", board, engine::Primitives::Capsule(0.5f, 1.0f, 24), ArtPalette::Lit(BOARD),
                        Vec3::Zero(), {1.5f, 3.4f, 0.25f}, Quat::Euler(0.0f, 0.0f, 90.0f));
    ArtPalette::AddPart("Frame", board, engine::Primitives::Capsule(0.5f, 1.0f, 24),
                        ArtPalette::Lit(ArtPalette::GOLD), {0.0f, 0.0f, -0.04f}, {1.7f, 3.6f, 0.2f},
                        Quat::Euler(0.0f, 0.0f, 90.0f));
    for (const float side : {-1.0f, 1.0f})
        ArtPalette::AddPart("Post", board, box, ArtPalette::Lit(ArtPalette::GOLD),
                            {side * 1.2f, -BOARD_AT.y * 0.5f - 0.4f, -0.05f},
                            {0.12f, BOARD_AT.y - 0.6f, 0.12f});

    // A label reads towards -z of its object; turned half round it reads towards the camera.
    GameObject* label = GameObject::Create("XText", board);
    label->GetTransform().SetLocalPositionAndRotation({0.0f, 0.0f, 0.16f}, Quat::Euler(0.0f, 180.0f, 0.0f));
    auto* xText = label->AddComponent<engine::TextMesh>();
    xText->text = "X1";
    xText->color = ArtPalette::WHITE;
    xText->characterSize = 1.3f;
    stage.xText = xText;
}

void BuildCamera(GameObject* root, FinishStage& stage) {
    GameObject* object = GameObject::Create("FinishCamera", root);
    object->GetTransform().SetLocalPositionAndRotation(CAMERA_AT, Quat::Euler(CAMERA_PITCH, 180.0f, 0.0f));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = CAMERA_FOV;
    // Once the landing hides the chase camera this one is the scene's main camera, which the
    // labels that face the camera turn to.
    camera->isMain = true;
    camera->SetEnabled(false);
    stage.finishCamera = camera;
}

} // namespace

FinishStage* ArtPodium::Build() {
    GameObject* root = GameObject::Create("FinishStage");
    auto* stage = root->AddComponent<FinishStage>();
    BuildStage(root);
    BuildPoints(root, *stage);
    BuildBoard(root, *stage);
    BuildCamera(root, *stage);
    GameObject* confetti = GameObject::Create("ConfettiCannon", root);
    confetti->GetTransform().SetLocalPosition(STAGE_CENTRE + Vec3{0.0f, 0.1f, 0.0f});
    ArtEffects::BuildConfetti(confetti, STAGE_RADIUS);
    return stage;
}
