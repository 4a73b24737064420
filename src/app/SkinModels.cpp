#include "app/SkinModels.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/ArtPrimitives.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Quat.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "screens/AssetManager.h"
#include "screens/SkinModel.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

// What tells the skins apart at a glance: dress, hair, an accessory, and the colour the
// snake's bursts take.
struct SkinLook {
    PlayerSkin skin;
    Rgba dress;
    Rgba hair;
    Rgba accessory;
    Rgba mainColor;
};

constexpr std::array<SkinLook, 5> LOOKS = {{
    {PlayerSkin::Default, {1.00f, 0.55f, 0.70f}, {0.45f, 0.28f, 0.15f}, {1.00f, 0.85f, 0.25f}, {1.00f, 0.55f, 0.70f}},
    {PlayerSkin::Dress2, {0.35f, 0.70f, 1.00f}, {0.95f, 0.80f, 0.35f}, {1.00f, 1.00f, 1.00f}, {0.35f, 0.70f, 1.00f}},
    {PlayerSkin::Dress3, {0.55f, 0.85f, 0.35f}, {0.85f, 0.35f, 0.20f}, {1.00f, 0.50f, 0.15f}, {0.55f, 0.85f, 0.35f}},
    {PlayerSkin::Dress4, {0.70f, 0.45f, 1.00f}, {0.15f, 0.12f, 0.20f}, {1.00f, 0.30f, 0.55f}, {0.70f, 0.45f, 1.00f}},
    {PlayerSkin::Dress5, {1.00f, 0.65f, 0.20f}, {1.00f, 0.95f, 0.85f}, {0.30f, 0.85f, 0.90f}, {1.00f, 0.65f, 0.20f}},
}};

constexpr Rgba SKIN_TONE{1.00f, 0.86f, 0.74f};
constexpr Rgba EYE{0.12f, 0.10f, 0.18f};
constexpr Rgba WING{1.00f, 1.00f, 1.00f, 0.9f};
constexpr Rgba IRON{0.30f, 0.32f, 0.38f};
constexpr Rgba SHADOW{0.0f, 0.0f, 0.0f, 0.25f};

// Child positions of the figure that the clips pose (by index: clips run every frame for
// every baby, so they do not search by name).
enum FigurePart : size_t { BODY, DRESS, HEAD, ARM_L, ARM_R, LEG_L, LEG_R, NECK, DUMBBELLS, ACCESSORY, SHADOW_DISC };
constexpr size_t WINGS_CHILD = 1;  // of the model root, beside the figure

// Sizes of the placeholder figure, in metres: about 0.9 m tall with a big round head.
constexpr float HEAD_RADIUS = 0.21f;
constexpr float BODY_RADIUS = 0.2f;
constexpr float WEIGHT_SWELL = 0.09f;  // sideways growth of body, dress and hair at full weight

void Turn(GameObject* part, float xDeg, float zDeg = 0.0f) {
    if (part) part->GetTransform().SetLocalRotation(Quat::Euler(xDeg, 0.0f, zDeg));
}

// A pose that repeats: the figure leans and bobs, arms and legs swing at `rate` swings per
// second, arms raised by `armRaise` and spread by the weight ("ArmSpace").
struct Pose {
    const char* state;
    float lean;      // degrees forward
    float bob;       // metres of hop
    float bobRate;   // hops per second times 2 pi
    float armSwing;  // degrees
    float legSwing;  // degrees
    float rate;      // swings per second
    float armRaise;  // degrees
};

constexpr std::array<Pose, 7> POSES = {{
    {"Idle", 0.0f, 0.02f, 3.0f, 4.0f, 4.0f, 0.5f, 0.0f},
    {"Running", 8.0f, 0.05f, 9.0f, 35.0f, 35.0f, 1.5f, 0.0f},
    {"RunningCarry", 4.0f, 0.04f, 9.0f, 0.0f, 30.0f, 1.5f, 160.0f},
    {"Fly", 35.0f, 0.0f, 0.0f, 10.0f, 10.0f, 1.0f, 80.0f},
    {"Jump", -5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 150.0f},
    {"Win", 0.0f, 0.12f, 5.0f, 15.0f, 15.0f, 1.2f, 170.0f},
    {"Dumbbell", 6.0f, 0.03f, 7.0f, 20.0f, 20.0f, 1.2f, 90.0f},
}};

void PoseFigure(GameObject& root, const engine::Animator& animator, const Pose& pose, float time) {
    GameObject* figure = root.Child(0);
    if (!figure) return;
    figure->GetTransform().SetLocalPositionAndRotation({0.0f, pose.bob * std::fabs(std::sin(time * pose.bobRate)), 0.0f},
                                                       Quat::Euler(pose.lean, 0.0f, 0.0f));
    const float phase = std::sin(time * pose.rate * 6.2831853f);
    const float spread = 10.0f + 25.0f * animator.GetFloat("ArmSpace");
    Turn(figure->Child(ARM_L), -phase * pose.armSwing - pose.armRaise, -spread);
    Turn(figure->Child(ARM_R), phase * pose.armSwing - pose.armRaise, spread);
    Turn(figure->Child(LEG_L), phase * pose.legSwing);
    Turn(figure->Child(LEG_R), -phase * pose.legSwing);
}

// One clip per trigger of the baby; a trigger named like a state enters it.
std::shared_ptr<const engine::AnimatorController> BodyController() {
    auto c = std::make_shared<engine::AnimatorController>("Baby");
    for (const Pose& pose : POSES)
        c->AddState(pose.state, [&pose](GameObject& r, float t, const engine::Animator& a) { PoseFigure(r, a, pose, t); });
    // Dancing twists and Fall tips over: poses of their own on top of a base pose.
    c->AddState("Dancing", [](GameObject& r, float t, const engine::Animator& a) {
        PoseFigure(r, a, {"", 0.0f, 0.04f, 8.0f, 40.0f, 40.0f, 2.0f, 90.0f}, t);
        if (GameObject* figure = r.Child(0))
            figure->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 25.0f * std::sin(t * 4.0f), 10.0f * std::sin(t * 8.0f)));
    });
    c->AddState("Fall", [](GameObject& r, float t, const engine::Animator& a) {
        PoseFigure(r, a, {"", std::fmin(90.0f, t * 300.0f), 0.0f, 0.0f, 5.0f, 5.0f, 0.5f, 120.0f}, t);
    });
    c->SetDefaultState("Idle");
    return c;
}

std::shared_ptr<const engine::AnimatorController> WingsController() {
    auto c = std::make_shared<engine::AnimatorController>("Wings");
    // The wings animator sits on the wings object; its clip gets that object as root.
    c->AddState("Closed", [](GameObject& w, float, const engine::Animator&) {
        Turn(w.Child(0), 0.0f, 80.0f);
        Turn(w.Child(1), 0.0f, -80.0f);
    });
    c->AddState("Open", [](GameObject& w, float t, const engine::Animator&) {
        const float flap = 20.0f + 25.0f * std::sin(t * 12.0f);
        Turn(w.Child(0), 0.0f, flap);
        Turn(w.Child(1), 0.0f, -flap);
    });
    c->AddTransition("open", "Open");
    c->AddTransition("close", "Closed");
    c->SetDefaultState("Closed");
    return c;
}

engine::SkinnedMeshRenderer* Skinned(GameObject* object) { return object->GetComponent<engine::SkinnedMeshRenderer>(); }

std::shared_ptr<engine::Mesh> WeightedSphere(float radius) {
    auto mesh = ArtPrimitives::Sphere(radius);
    ArtPrimitives::AddWeightShape(*mesh, WEIGHT_SWELL);
    return mesh;
}

GameObject* BuildDumbbell(const char* name, GameObject* parent, Vec3 at) {
    GameObject* bar = ArtPrimitives::AddShape(name, parent, ArtPrimitives::Box({0.34f, 0.04f, 0.04f}), IRON, at);
    ArtPrimitives::AddShape("WeightL", bar, ArtPrimitives::Box({0.06f, 0.14f, 0.14f}), IRON, {-0.17f, 0.0f, 0.0f});
    ArtPrimitives::AddShape("WeightR", bar, ArtPrimitives::Box({0.06f, 0.14f, 0.14f}), IRON, {0.17f, 0.0f, 0.0f});
    bar->SetActive(false);
    return bar;
}

void BuildFigure(GameObject* figure, const SkinLook& look, SkinModel& model) {
    model.body = Skinned(ArtPrimitives::AddSkinnedShape("Body", figure, WeightedSphere(BODY_RADIUS), SKIN_TONE, {0.0f, 0.42f, 0.0f}));
    GameObject* dress = ArtPrimitives::AddSkinnedShape("Dress", figure, WeightedSphere(0.24f), look.dress, {0.0f, 0.3f, 0.0f});
    dress->GetTransform().SetLocalScale({1.0f, 0.75f, 1.0f});
    model.dress = Skinned(dress);

    // The head's renderer is the one the result screen fills ("_FillAmount", child 0's child 2).
    GameObject* head = ArtPrimitives::AddShape("Head", figure, ArtPrimitives::Sphere(HEAD_RADIUS), SKIN_TONE, {0.0f, 0.74f, 0.0f});
    head->GetComponent<engine::MeshRenderer>()->GetMaterial()->SetFloat("_FillAmount", 1.0f);
    model.hair = Skinned(ArtPrimitives::AddSkinnedShape("Hair", head, WeightedSphere(0.1f), look.hair, {0.0f, 0.19f, -0.02f}));
    ArtPrimitives::AddShape("EyeL", head, ArtPrimitives::Sphere(0.035f, 4, 6), EYE, {-0.075f, 0.03f, 0.185f});
    ArtPrimitives::AddShape("EyeR", head, ArtPrimitives::Sphere(0.035f, 4, 6), EYE, {0.075f, 0.03f, 0.185f});

    const auto arm = ArtPrimitives::Box({0.08f, 0.3f, 0.08f});
    const auto leg = ArtPrimitives::Box({0.1f, 0.24f, 0.1f});
    ArtPrimitives::AddShape("ArmL", figure, arm, SKIN_TONE, {-0.25f, 0.46f, 0.0f});
    ArtPrimitives::AddShape("ArmR", figure, arm, SKIN_TONE, {0.25f, 0.46f, 0.0f});
    ArtPrimitives::AddShape("LegL", figure, leg, SKIN_TONE, {-0.09f, 0.12f, 0.0f});
    ArtPrimitives::AddShape("LegR", figure, leg, SKIN_TONE, {0.09f, 0.12f, 0.0f});

    // A caught gem rides above the head.
    model.neck = GameObject::Create("Neck", figure);
    model.neck->GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});

    GameObject* dumbbells = GameObject::Create("Dumbbells", figure);
    model.dumbbells = {BuildDumbbell("DumbbellL", dumbbells, {-0.3f, 0.3f, 0.12f}),
                       BuildDumbbell("DumbbellR", dumbbells, {0.3f, 0.3f, 0.12f})};

    ArtPrimitives::AddShape("Accessory", head, ArtPrimitives::Sphere(0.07f, 4, 8), look.accessory, {0.15f, 0.14f, 0.05f});
    GameObject* shadow = ArtPrimitives::AddShape("Shadow", figure, ArtPrimitives::Sphere(0.24f, 4, 10), SHADOW, {0.0f, 0.01f, 0.0f});
    shadow->GetTransform().SetLocalScale({1.0f, 0.02f, 1.0f});
}

GameObject* BuildWings(GameObject* root, SkinModel& model) {
    GameObject* wings = GameObject::Create("Wings", root);
    wings->GetTransform().SetLocalPosition({0.0f, 0.55f, -0.18f});
    const auto feather = ArtPrimitives::Box({0.45f, 0.05f, 0.22f});
    ArtPrimitives::AddShape("WingL", wings, feather, WING, {-0.25f, 0.0f, 0.0f});
    ArtPrimitives::AddShape("WingR", wings, feather, WING, {0.25f, 0.0f, 0.0f});
    auto* animator = wings->AddComponent<engine::Animator>();
    animator->controller = WingsController();
    model.wingsAnimator = animator;
    return wings;
}

const SkinLook& LookOf(PlayerSkin skin) {
    for (const SkinLook& look : LOOKS)
        if (look.skin == skin) return look;
    return LOOKS[0];
}

}  // namespace

std::unique_ptr<GameObject> SkinModels::Build(PlayerSkin skin) {
    const SkinLook& look = LookOf(skin);
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate(AssetManager::SkinModelName(skin));
    auto* model = root->AddComponent<SkinModel>();
    model->mainColor = look.mainColor;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = BodyController();
    model->animator = animator;

    GameObject* figure = GameObject::Create("Figure", root.get());
    BuildFigure(figure, look, *model);
    BuildWings(root.get(), *model);
    return root;
}

void SkinModels::Register() {
    for (const SkinLook& look : LOOKS) {
        const PlayerSkin skin = look.skin;
        engine::Prefabs::Register(AssetManager::SkinModelName(skin), [skin] { return Build(skin); });
    }
}
