#include "app/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/PausePanelBuilder.h"
#include "art/ArtPodium.h"
#include "art/baby/ArtBaby.h"
#include "art/core/ArtEffects.h"
#include "art/core/ArtPalette.h"
#include "art/scenery/ArtLevelDresser.h"
#include "levelgen/ElementAnalysis.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "run/CameraController.h"
#include "run/FinishStage.h"
#include "run/Gameplay.h"
#include "run/Hud.h"
#include "skins/AssetManager.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "track/LevelLoader.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

// --- designer values ---

// Metres between babies along the trail: a figure is about 0.5 m deep, so the chain reads as
// a line of separate babies that still look holding together.
constexpr float BODY_DISTANCE = 0.85f;
// The follow point, in the snake root's frame: behind and above the snake, looking down the
// road at 30°. With the wide lens below, the 6 m road takes about three quarters of a portrait
// screen's width at the leader, so a snake steered to either edge (2.8 m out) stays whole in
// view with its first followers and its count; the leader stands about 65 % down the screen
// with the chain below it, and 40 m of road read ahead of it. The lens also sets the drag:
// the finger is measured on the plane 5.5 m in front of the camera, where 50 pixels of a
// 540-pixel-wide window are 0.4 m, which the steering's factor 2.2 makes 0.88 m of sideways
// travel; crossing the road takes about 60 % of the width.
constexpr Vec3 FOLLOW_POINT{0.0f, 6.3f, -6.8f};
constexpr float FOLLOW_PITCH = 30.0f;
// Vertical field of view of the game camera, degrees, on a 9:16 screen; a taller one keeps
// the same width of road (and so the same drag) and sees more above and below.
constexpr float CAMERA_FOV = 70.0f;
constexpr float CAMERA_FIT_ASPECT = 9.0f / 16.0f;
// World-axis offset added by the chase (none: the follow point already carries the pose).
constexpr Vec3 CAMERA_OFFSET{0.0f, 0.0f, 0.0f};
// Where the count label floats over the leader, metres above the head.
constexpr float AMOUNT_HEIGHT = 1.7f;
// Hit capsule radius of the head, metres (a little less than half a figure's width).
constexpr float HIT_RADIUS = 0.3f;

// Sky and fog share their colour so the road melts into the distance.
constexpr Rgba SKY_HORIZON{0.98f, 0.84f, 0.93f};
constexpr Rgba SKY_TOP{0.55f, 0.45f, 0.95f};

// --- the scene's parts ---

void SetUpLook() {
    engine::RenderSettings& look = engine::RenderSettings::Get();
    look.fog = true;
    look.fogColor = SKY_HORIZON;
    look.skyHorizonColor = SKY_HORIZON;
    look.skyTopColor = SKY_TOP;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>();
}

CameraController* BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->fieldOfView = CAMERA_FOV;
    camera->fitWidthBelowAspect = CAMERA_FIT_ASPECT;
    // Everything but the interface layer: 3D models shown on screens have their own cameras.
    camera->cullingMask = ~(1u << GameConstanst::UILayer);
    auto* controller = object->AddComponent<CameraController>();
    controller->offset = CAMERA_OFFSET;
    return controller;
}

Character* BuildSnake(engine::Camera* camera, const std::string& leaderModel) {
    GameObject* root = GameObject::Create("Snake");
    auto* snake = root->AddComponent<Character>();
    GameObject* head = GameObject::Create("Head", root);
    GameObject* leader = GameObject::Create("Body", head);
    auto* baby = leader->AddComponent<Baby>();
    // The ball it rides in the ball-roller mode (followers are copies and bring their own).
    ArtBaby::BuildBabyBall(leader);
    // The built-in model is the default skin; other skins replace it at set-up.
    if (const GameObject* model = engine::Prefabs::Load(leaderModel)) engine::Instantiate(*model, leader);

    GameObject* follow = GameObject::Create("FlowCamera", root);
    follow->GetTransform().SetLocalPositionAndRotation(FOLLOW_POINT, Quat::Euler(FOLLOW_PITCH, 0.0f, 0.0f));

    // The label rides on the head, so it stays over the leader wherever the snake steers; it
    // faces the camera: turned by the camera's pitch, its front towards -z.
    GameObject* amount = GameObject::Create("Amount", head);
    amount->GetTransform().SetLocalPositionAndRotation({0.0f, AMOUNT_HEIGHT, 0.0f},
                                                       Quat::Euler(FOLLOW_PITCH, 0.0f, 0.0f));
    GameObject* amountLabel = GameObject::Create("AmountText", amount);
    auto* amountText = amountLabel->AddComponent<engine::TextMesh>();
    amountText->characterSize = 0.5f;

    GameObject* effects = GameObject::Create("SnakeEffects");
    snake->head = head;
    snake->body = baby;
    snake->flowCamera = follow;
    snake->amountText = amountText;
    snake->bodyDistance = BODY_DISTANCE;
    snake->radius = HIT_RADIUS;
    snake->explodeFX = ArtEffects::BuildExplosion(effects);
    snake->increaseAnimation = ArtEffects::BuildPopUp("IncreaseAnimation", "+1", ArtPalette::GAIN, effects);
    snake->decreaseAnimation = ArtEffects::BuildPopUp("DecreaseAnimation", "-1", ArtPalette::LOSS, effects);
    snake->mainCamera = camera;
    return snake;
}

} // namespace

void GameScene::Build(engine::Scene& /*scene*/) {
    // The player's own run: off any stand-in record a menu front-end run left in use.
    if (Profile* profile = Profile::Instance()) profile->DropStandIn();
    BuildRun(AssetManager::SkinModelName(PlayerSkin::Default));
}

// A hole below the highest level file is a fault of the level set, which the run reports and
// replaces by level 1 when it comes up.
int GameScene::DesignedLevelCount() {
    const std::vector<int> numbers = LevelLoader::LevelNumbers();
    return numbers.empty() ? 1 : numbers.back();
}

Gameplay* GameScene::BuildRun(const std::string& leaderModel) {
    SetUpLook();
    // The run controller comes first so that its per-frame step leads the frame.
    GameObject* runObject = GameObject::Create("Gameplay");
    auto* game = runObject->AddComponent<Gameplay>();
    // Right after the run, so a level is in its theme's colours from its first frame.
    GameObject::Create("LevelDresser")->AddComponent<ArtLevelDresser>();
    CameraController* chase = BuildCamera();
    auto* camera = chase->GetComponent<engine::Camera>();
    game->mainCamera = camera;
    game->cameraController = chase;
    game->character = BuildSnake(camera, leaderModel);
    game->finishStage = ArtPodium::Build();
    game->flyElementGroup = GameObject::Create("FlyElementGroup");
    game->levelCount = DesignedLevelCount();
    // The authoring tool sits in the scene as it did in the editor; its templates are read
    // only when it generates (babyrun --generate-level).
    game->elementAnalysis = GameObject::Create("ElementAnalysis")->AddComponent<ElementAnalysis>();
    BuildHud(*game);
    PausePanelBuilder::Build();
    return game;
}
