#include "app/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/ArtPrimitives.h"
#include "app/Hud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "run/CameraController.h"
#include "run/FinishStage.h"
#include "run/Gameplay.h"
#include "screens/AssetManager.h"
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
// road at 28°. With the lens below this puts the snake in the lower third of a portrait
// screen (the leader about 72 % down), the 6 m road at about two thirds of the width there,
// and 25 to 40 m of road readable ahead before the fog.
constexpr Vec3 FOLLOW_POINT{0.0f, 8.0f, -9.0f};
constexpr float FOLLOW_PITCH = 28.0f;
// Vertical field of view of the game camera, degrees.
constexpr float CAMERA_FOV = 60.0f;
// World-axis offset added by the chase (none: the follow point already carries the pose).
constexpr Vec3 CAMERA_OFFSET{0.0f, 0.0f, 0.0f};
// Where the count label floats over the leader, metres above the root.
constexpr float AMOUNT_HEIGHT = 1.7f;
// Hit capsule radius of the head, metres (a little less than half a figure's width).
constexpr float HIT_RADIUS = 0.3f;

// Sky and fog share their colour so the road melts into the distance.
constexpr Rgba SKY_HORIZON{0.98f, 0.84f, 0.93f};
constexpr Rgba SKY_TOP{0.55f, 0.45f, 0.95f};
constexpr Rgba POP_GAIN{0.35f, 0.95f, 0.45f};
constexpr Rgba POP_LOSS{1.0f, 0.35f, 0.35f};
constexpr Rgba PODIUM{1.0f, 0.85f, 0.35f};
constexpr Rgba PODIUM_TOP{1.0f, 1.0f, 1.0f};

// Podium places for free babies: rows of five, 0.9 m apart, front row first.
constexpr int PODIUM_POINTS = 15;
constexpr int PODIUM_ROW = 5;
constexpr float PODIUM_SPACING = 0.9f;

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
    auto* controller = object->AddComponent<CameraController>();
    controller->offset = CAMERA_OFFSET;
    return controller;
}

// A "+1" / "-1" that pops over the snake; the snake pools copies of it.
GameObject* BuildPopUp(const char* name, const char* text, Rgba color, GameObject* parent) {
    GameObject* pop = GameObject::Create(name, parent);
    auto* label = pop->AddComponent<engine::TextMesh>();
    label->text = text;
    label->color = color;
    label->characterSize = 0.6f;
    pop->SetActive(false);
    return pop;
}

// The burst of a lost baby: the outer effect and a sparkle child, both tinted with the skin.
GameObject* BuildExplosion(GameObject* parent) {
    GameObject* burst = GameObject::Create("ExplodeFX", parent);
    auto* outer = burst->AddComponent<engine::ParticleSystem>();
    outer->burstCount = 16;
    outer->startSpeedMin = 2.0f;
    outer->startSpeedMax = 5.0f;
    outer->startLifetimeMin = outer->startLifetimeMax = 0.6f;
    outer->gravityModifier = 0.5f;
    GameObject* sparkle = GameObject::Create("Sparkle", burst);
    auto* inner = sparkle->AddComponent<engine::ParticleSystem>();
    inner->burstCount = 8;
    inner->startSizeMin = inner->startSizeMax = 0.1f;
    inner->startSpeedMin = inner->startSpeedMax = 1.5f;
    inner->startLifetimeMin = inner->startLifetimeMax = 0.4f;
    burst->SetActive(false);
    return burst;
}

Character* BuildSnake(engine::Camera* camera) {
    GameObject* root = GameObject::Create("Snake");
    auto* snake = root->AddComponent<Character>();
    GameObject* head = GameObject::Create("Head", root);
    GameObject* leader = GameObject::Create("Body", head);
    auto* baby = leader->AddComponent<Baby>();
    // The built-in model is the default skin; other skins replace it at set-up.
    if (const GameObject* model = engine::Prefabs::Load(AssetManager::SkinModelName(PlayerSkin::Default)))
        engine::Instantiate(*model, leader);

    GameObject* follow = GameObject::Create("FlowCamera", root);
    follow->GetTransform().SetLocalPositionAndRotation(FOLLOW_POINT, Quat::Euler(FOLLOW_PITCH, 0.0f, 0.0f));

    // The label faces the camera: turned by the camera's pitch, its front towards -z.
    GameObject* amount = GameObject::Create("Amount", root);
    amount->GetTransform().SetLocalPositionAndRotation({0.0f, AMOUNT_HEIGHT, 0.0f}, Quat::Euler(FOLLOW_PITCH, 0.0f, 0.0f));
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
    snake->explodeFX = BuildExplosion(effects);
    snake->increaseAnimation = BuildPopUp("IncreaseAnimation", "+1", POP_GAIN, effects);
    snake->decreaseAnimation = BuildPopUp("DecreaseAnimation", "-1", POP_LOSS, effects);
    snake->mainCamera = camera;
    return snake;
}

FinishStage* BuildFinishStage() {
    GameObject* root = GameObject::Create("FinishStage");
    auto* stage = root->AddComponent<FinishStage>();
    ArtPrimitives::AddShape("Podium", root, ArtPrimitives::Box({7.0f, 1.0f, 7.0f}), PODIUM, {0.0f, -0.5f, 2.0f});
    ArtPrimitives::AddShape("PodiumTop", root, ArtPrimitives::Box({6.4f, 0.05f, 6.4f}), PODIUM_TOP, {0.0f, 0.02f, 2.0f});

    GameObject* points = GameObject::Create("BabyPoints", root);
    for (int i = 0; i < PODIUM_POINTS; ++i) {
        GameObject* point = GameObject::Create("Point " + std::to_string(i + 1), points);
        const float x = (float(i % PODIUM_ROW) - float(PODIUM_ROW - 1) * 0.5f) * PODIUM_SPACING;
        const float z = 1.5f + float(i / PODIUM_ROW) * PODIUM_SPACING;
        point->GetTransform().SetLocalPosition({x, 0.0f, z});
        stage->babyPoints.emplace_back(point);
    }

    // Looks back at the podium from its front, over the babies' heads.
    GameObject* cameraObject = GameObject::Create("FinishCamera", root);
    cameraObject->GetTransform().SetLocalPositionAndRotation({0.0f, 4.5f, 11.0f}, Quat::Euler(20.0f, 180.0f, 0.0f));
    auto* finishCamera = cameraObject->AddComponent<engine::Camera>();
    finishCamera->fieldOfView = CAMERA_FOV;
    finishCamera->SetEnabled(false);
    stage->finishCamera = finishCamera;

    GameObject* label = GameObject::Create("XText", root);
    label->GetTransform().SetLocalPositionAndRotation({0.0f, 3.5f, 5.0f}, Quat::Euler(0.0f, 180.0f, 0.0f));
    auto* xText = label->AddComponent<engine::TextMesh>();
    xText->text = "X1";
    xText->color = PODIUM;
    xText->characterSize = 1.5f;
    stage->xText = xText;
    return stage;
}

// The number of designed levels: the highest level file the game ships. A hole below it is a
// fault of the level set, which the run reports and replaces by level 1 when it comes up.
int DesignedLevelCount() {
    const std::vector<int> numbers = LevelLoader::LevelNumbers();
    return numbers.empty() ? 1 : numbers.back();
}

}  // namespace

void GameScene::Build(engine::Scene& /*scene*/) {
    SetUpLook();
    // The run controller comes first so that its per-frame step leads the frame.
    GameObject* runObject = GameObject::Create("Gameplay");
    auto* game = runObject->AddComponent<Gameplay>();
    CameraController* chase = BuildCamera();
    auto* camera = chase->GetComponent<engine::Camera>();
    game->mainCamera = camera;
    game->cameraController = chase;
    game->character = BuildSnake(camera);
    game->finishStage = BuildFinishStage();
    game->flyElementGroup = GameObject::Create("FlyElementGroup");
    game->levelCount = DesignedLevelCount();
    BuildHud(*game);
}
