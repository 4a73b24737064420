/*
 * Assembles a baby as a tree of objects: a root with the SkinModel, the body's animator and the
 * fill component, under it a figure with the body parts, and a shadow beside the figure.
 * ArtBaby::Build adds the components first, because the helpers store the renderers, dumbbells,
 * neck and wings animator they create in that SkinModel. The meshes come from the shared
 * ArtBabyMeshes, except for the accessory, which is made from the look, and body parts get coarser
 * meshes for larger distances. BuildBabyBall is a separate step that adds a ball to an existing
 * baby object.
 */
#include "art/baby/ArtBaby.h"

#include <utility>

#include "art/baby/ArtBabyClips.h"
#include "art/baby/ArtBabyMeshes.h"
#include "art/baby/ArtFillSpread.h"
#include "art/core/ArtPalette.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;
using Sizes = ArtBabyMeshes;

namespace {

// A caught gem rides this high over the feet, just above the head and its accessory.
constexpr float NECK_HEIGHT = 1.14f;
// The wings sit on the back between the shoulders.
constexpr Vec3 WINGS_ROOT{0.0f, 0.5f, -0.15f};
// The shadow lies just above the road, so it never fights with the road surface.
constexpr float SHADOW_HEIGHT = 0.012f;
// The shirt under the dress: the dress colour, very pale.
constexpr float SHIRT_PALENESS = 0.78f;

// The parts whose colours are in their vertices draw with a white material.
std::shared_ptr<engine::Material> VertexColored() { return ArtPalette::Lit(Rgba::White()); }

// The weight part's renderer, drawing `far` instead beyond FAR_DISTANCE and `distant` beyond
// DISTANT_DISTANCE while no weight is set.
engine::SkinnedMeshRenderer* Skinned(GameObject* part, std::shared_ptr<engine::Mesh> far,
                                     std::shared_ptr<engine::Mesh> distant) {
    // A part without this renderer yields nullptr, which the callers store in the SkinModel as it
    // is.
    auto* renderer = part->GetComponent<engine::SkinnedMeshRenderer>();
    if (renderer) {
        renderer->farMesh = std::move(far);
        // The same two distances are used in WithFarMesh, so weight parts without a weight and
        // plain parts change their meshes at the same distance.
        renderer->farDistance = Sizes::FAR_DISTANCE;
        renderer->distantMesh = std::move(distant);
        renderer->distantDistance = Sizes::DISTANT_DISTANCE;
    }
    return renderer;
}

// Draws `far` instead of the part's mesh beyond FAR_DISTANCE from the camera, and `distant`
// (if any) beyond DISTANT_DISTANCE.
GameObject* WithFarMesh(GameObject* part, std::shared_ptr<engine::Mesh> far,
                        std::shared_ptr<engine::Mesh> distant = nullptr) {
    // A part without a MeshFilter is returned unchanged. Weight parts go through Skinned instead,
    // as their meshes belong to the skinned renderer.
    if (auto* filter = part->GetComponent<engine::MeshFilter>()) {
        filter->farMesh = std::move(far);
        filter->farDistance = Sizes::FAR_DISTANCE;
        filter->distantMesh = std::move(distant);
        filter->distantDistance = Sizes::DISTANT_DISTANCE;
    }
    return part;
}

// Adds an arm or leg whose origin lies at `pivot`, the shoulder or hip, so that rotating the
// object swings the limb about that joint.
GameObject* AddLimb(const char* name, GameObject* figure, std::shared_ptr<engine::Mesh> mesh,
                    std::shared_ptr<engine::Mesh> far, std::shared_ptr<engine::Mesh> distant, Vec3 pivot) {
    return WithFarMesh(ArtPalette::AddPart(name, figure, std::move(mesh), VertexColored(), pivot),
                       std::move(far), std::move(distant));
}

// A dumbbell in the hand, across it; hidden until the dumbbell mode shows it.
GameObject* AddDumbbell(const char* name, GameObject* arm, const ArtBabyMeshes& meshes) {
    // The arm's origin is the shoulder, so the hand is ARM_LENGTH below it. As a child of the arm
    // the dumbbell follows each swing without being moved itself.
    GameObject* dumbbell =
        ArtPalette::AddPart(name, arm, meshes.dumbbell, VertexColored(), {0.0f, -Sizes::ARM_LENGTH, 0.015f});
    dumbbell->SetActive(false);
    return dumbbell;
}

// Builds the head with hair and accessory as its children. Both sit at the head's origin, because
// their meshes are made in head space, and therefore move with it. The hair's renderer goes into
// the model; the head's own renderer is fetched later by Build.
GameObject* AddHead(GameObject* figure, const ArtBabyLook& look, const ArtBabyMeshes& meshes,
                    SkinModel& model) {
    auto skin = VertexColored();
    // Fully coloured in the game; the result screen tweens it towards EMPTY and back.
    skin->SetFloat("_FillAmount", ArtFillSpread::FULL);
    GameObject* head =
        WithFarMesh(ArtPalette::AddPart("Head", figure, meshes.head, std::move(skin), Sizes::HEAD_CENTRE),
                    meshes.farHead, meshes.distantHead);
    // The choice has to be the same for the near, far and distant hair, otherwise the long hair
    // would come through the cap at one of the distances.
    const bool capped = ArtAccessories::CoversHair(look.accessory);
    model.hair = Skinned(ArtPalette::AddSkinnedPart("Hair", head, capped ? meshes.hairUnderCap : meshes.hair,
                                                    ArtPalette::Lit(look.hair), Vec3::Zero()),
                         capped ? meshes.farHairUnderCap : meshes.farHair,
                         capped ? meshes.distantHairUnderCap : meshes.distantHair);
    // The accessory is built twice from the same kind and colours, the second time with fewer
    // segments. It gets no distant mesh, so that argument keeps its default of nullptr.
    WithFarMesh(
        ArtPalette::AddPart("Accessory", head,
                            ArtAccessories::Make(look.accessory, look.accessoryMain, look.accessorySecond),
                            VertexColored(), Vec3::Zero()),
        ArtAccessories::Make(look.accessory, look.accessoryMain, look.accessorySecond, true));
    return head;
}

// The wings rig: its animator shows, unfolds, flaps and folds the holder with the two wings.
GameObject* AddWings(GameObject* figure, const ArtBabyMeshes& meshes, SkinModel& model) {
    GameObject* rig = GameObject::Create("Wings", figure);
    rig->GetTransform().SetLocalPosition(WINGS_ROOT);
    // The animator sits on the rig and not on the holder: the holder starts inactive, and the rig
    // has to stay active to be able to show it.
    auto* animator = rig->AddComponent<engine::Animator>();
    animator->controller = ArtBabyClips::Wings();
    model.wingsAnimator = animator;
    GameObject* holder = GameObject::Create("WingsHolder", rig);
    // Zero scale is the folded state, so the wings grow from nothing when they unfold.
    holder->GetTransform().SetLocalScale(Vec3::Zero());
    const auto feathers = ArtPalette::Lit(ArtPalette::WHITE);
    // Both wings share one mesh that extends to one side. This quaternion is a half turn about y,
    // which points the left wing to -x; the right one needs no rotation.
    ArtPalette::AddPart("WingL", holder, meshes.wing, feathers, {-0.04f, 0.0f, 0.0f}, Vec3::One(),
                        Quat{0.0f, 1.0f, 0.0f, 0.0f});
    ArtPalette::AddPart("WingR", holder, meshes.wing, feathers, {0.04f, 0.0f, 0.0f});
    holder->SetActive(false);
    return rig;
}

// Fills the figure and records in the model the parts that are reached again later. The arms have
// to exist before the dumbbells, which are attached to them.
void BuildFigure(GameObject* figure, const ArtBabyLook& look, const ArtBabyMeshes& meshes, SkinModel& model) {
    const Rgba shirt = ArtPalette::Lighter(look.dress, SHIRT_PALENESS);
    model.body =
        Skinned(ArtPalette::AddSkinnedPart("Body", figure, meshes.body, ArtPalette::Lit(shirt), Vec3::Zero()),
                meshes.farBody, meshes.distantBody);
    model.dress = Skinned(
        ArtPalette::AddSkinnedPart("Dress", figure, meshes.dress, ArtPalette::Lit(look.dress), Vec3::Zero()),
        meshes.farDress, meshes.distantDress);
    AddHead(figure, look, meshes, model);

    // Both joints are given for the right side (+x); the left limbs use the same point with x
    // negated, so changing one constant keeps the baby symmetrical.
    const Vec3 shoulder = Sizes::SHOULDER, hip = Sizes::HIP;
    GameObject* armL = AddLimb("ArmL", figure, meshes.arm, meshes.farArm, meshes.distantArm,
                               {-shoulder.x, shoulder.y, shoulder.z});
    GameObject* armR = AddLimb("ArmR", figure, meshes.arm, meshes.farArm, meshes.distantArm, shoulder);
    AddLimb("LegL", figure, meshes.leg, meshes.farLeg, meshes.distantLeg, {-hip.x, hip.y, hip.z});
    AddLimb("LegR", figure, meshes.leg, meshes.farLeg, meshes.distantLeg, hip);
    // The order is left, then right.
    model.dumbbells = {AddDumbbell("DumbbellL", armL, meshes), AddDumbbell("DumbbellR", armR, meshes)};

    // An empty object without a mesh that only marks a position. It hangs on the figure, not on
    // the head, so a nod of the head does not move it.
    model.neck = GameObject::Create("Neck", figure);
    model.neck->GetTransform().SetLocalPosition({0.0f, NECK_HEIGHT, 0.0f});
    AddWings(figure, meshes, model);
}

// The shadow is a child of the root, so moving or tilting the figure alone leaves it flat on the
// road. Its material is unlit, so scene light does not shade it.
GameObject* AddShadow(GameObject* root, const ArtBabyMeshes& meshes) {
    auto material = ArtPalette::SeeThrough(Rgba::White());
    material->unlit = true;
    return ArtPalette::AddPart("Shadow", root, meshes.shadow, std::move(material),
                               {0.0f, SHADOW_HEIGHT, 0.0f});
}

} // namespace

// Returns the finished template; the caller owns the root and with it the whole tree, while the
// pointers kept in SkinModel refer to objects inside that tree. `meshes` must not be null, as it
// is dereferenced without a check.
std::unique_ptr<GameObject> ArtBaby::Build(std::string name, const ArtBabyLook& look,
                                           const std::shared_ptr<const ArtBabyMeshes>& meshes) {
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate(std::move(name));
    auto* model = root->AddComponent<SkinModel>();
    model->mainColor = look.mainColor;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = ArtBabyClips::Body();
    // Sets the distance the animator uses for slower posing, separate from the distances at which
    // the meshes change.
    animator->slowPoseDistance = Sizes::SLOW_POSE_DISTANCE;
    model->animator = animator;
    auto* fill = root->AddComponent<ArtFillSpread>();

    GameObject* figure = GameObject::Create("Figure", root.get());
    BuildFigure(figure, look, *meshes, *model);
    AddShadow(root.get(), *meshes);
    // Possible only after BuildFigure, which creates the head. The result of Child is used without
    // a check, so ArtBabyRig::HEAD has to match the name given in AddHead.
    fill->master = figure->Child(ArtBabyRig::HEAD)->GetComponent<engine::MeshRenderer>();
    return root;
}

// Adds the hidden ball to the baby and returns it; the baby object owns it. A null object gives
// nullptr. Without a Baby component the ball is still created, but then only the return value
// leads to it. Each call adds another ball, so call it once per baby.
GameObject* ArtBaby::BuildBabyBall(GameObject* babyObject) {
    if (!babyObject) return nullptr;
    // Raised by its own radius, the ball touches the ground at the height of the baby's origin.
    GameObject* ball = ArtPalette::AddPart("Ball", babyObject, ArtBabyMeshes::MakeBall(), VertexColored(),
                                           {0.0f, Sizes::BALL_RADIUS, 0.0f});
    ball->SetActive(false);
    if (auto* baby = babyObject->GetComponent<Baby>()) baby->ball = ball;
    return ball;
}
