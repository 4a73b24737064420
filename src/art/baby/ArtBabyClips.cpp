#include "art/baby/ArtBabyClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "snake/BabyTrigger.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Seconds over which a clip eases each part from where it stood into its own pose.
constexpr float BLEND_TIME = 0.15f;
// Degrees the arms stand out from the body: at rest, and added at full weight ("ArmSpace"
// 1) so that the arms clear the rounder body.
constexpr float REST_SPREAD = 7.0f;
constexpr float WEIGHT_SPREAD = 32.0f;
// The shadow shrinks as the figure hops: a factor per metre of hop.
constexpr float SHADOW_SHRINK = 1.8f;

// Angles in degrees. A negative swing moves a hanging limb forward (and, past -90, up);
// spread turns an arm outwards, on top of the weight's spread.
struct Limb {
    float swing = 0.0f;
    float spread = 0.0f;
};

struct Pose {
    float lift = 0.0f;  // metres the figure rises off the ground (a hop)
    float lean = 0.0f;  // forward
    float twist = 0.0f; // about the vertical
    float sway = 0.0f;  // side to side
    Limb armL, armR;
    float legL = 0.0f, legR = 0.0f;
    float nod = 0.0f, tilt = 0.0f; // the head
    bool shadow = true;
    bool curls = true; // the dumbbell curls may take over the arms
};

float Wave(float hz, float t) { return std::sin(TWO_PI * hz * t); }

// How far a part moves towards its pose this frame: eased in at the start of the state,
// exact afterwards.
float Follow(float time) { return std::clamp(time / BLEND_TIME, 0.0f, 1.0f); }

void Place(GameObject* part, Vec3 position, Quat rotation, float follow) {
    if (!part) return;
    engine::Transform& t = part->GetTransform();
    if (follow >= 1.0f) {
        t.SetLocalPositionAndRotation(position, rotation);
        return;
    }
    t.SetLocalPositionAndRotation(engine::Lerp(t.LocalPosition(), position, follow),
                                  engine::Slerp(t.LocalRotation(), rotation, follow));
}

void Turn(GameObject* part, Quat rotation, float follow) {
    if (part) Place(part, part->GetTransform().LocalPosition(), rotation, follow);
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Dumbbell curls: both forearms pump up and down in turn.
void Curl(Pose& p, float t) {
    const float pump = 0.5f + 0.5f * Wave(1.2f, t);
    p.armL = {-40.0f - 55.0f * pump, -4.0f};
    p.armR = {-40.0f - 55.0f * (1.0f - pump), -4.0f};
}

void Apply(GameObject& root, Pose p, const engine::Animator& animator, float time) {
    GameObject* figure = root.Child(ArtBabyRig::FIGURE);
    if (!figure) return;
    if (p.curls && animator.GetBool("Dumbbell")) Curl(p, time);
    const float follow = Follow(time);
    Place(figure, {0.0f, p.lift, 0.0f}, Quat::Euler(p.lean, p.twist, p.sway), follow);
    const float spread = REST_SPREAD + WEIGHT_SPREAD * std::clamp(animator.GetFloat("ArmSpace"), 0.0f, 1.5f);
    Turn(figure->Child(ArtBabyRig::ArmL), Quat::Euler(p.armL.swing, 0.0f, -(spread + p.armL.spread)), follow);
    Turn(figure->Child(ArtBabyRig::ArmR), Quat::Euler(p.armR.swing, 0.0f, spread + p.armR.spread), follow);
    Turn(figure->Child(ArtBabyRig::LegL), Quat::Euler(p.legL, 0.0f, 0.0f), follow);
    Turn(figure->Child(ArtBabyRig::LegR), Quat::Euler(p.legR, 0.0f, 0.0f), follow);
    Turn(figure->Child(ArtBabyRig::HEAD), Quat::Euler(p.nod, 0.0f, p.tilt), follow);
    GameObject* shadow = root.Child(ArtBabyRig::SHADOW);
    SetShown(shadow, p.shadow);
    if (shadow && p.shadow)
        shadow->GetTransform().SetLocalScale(Vec3::One() * std::max(0.5f, 1.0f - SHADOW_SHRINK * p.lift));
}

// --- the poses, by state -------------------------------------------------------------------

Pose Idle(float t) {
    const float s = Wave(0.6f, t);
    Pose p;
    p.lift = 0.006f * (1.0f + s);
    p.sway = 2.5f * s;
    p.armL.swing = 4.0f * s;
    p.armR.swing = -4.0f * s;
    p.tilt = 5.0f * Wave(0.3f, t);
    return p;
}

Pose Running(float t) {
    const float s = Wave(2.4f, t);
    Pose p;
    p.lift = 0.045f * std::fabs(s);
    p.lean = 10.0f;
    p.sway = 3.0f * s;
    p.legL = 38.0f * s;
    p.legR = -38.0f * s;
    p.armL.swing = -30.0f * s;
    p.armR.swing = 30.0f * s;
    p.nod = -6.0f;
    return p;
}

// Running with both hands up, holding the gem over the head.
Pose RunningCarry(float t) {
    Pose p = Running(t);
    p.lean = 4.0f;
    p.armL = {-165.0f + 4.0f * Wave(2.4f, t), 8.0f};
    p.armR = {-165.0f - 4.0f * Wave(2.4f, t), 8.0f};
    p.nod = -10.0f;
    p.curls = false;
    return p;
}

Pose Fly(float t) {
    const float s = Wave(1.5f, t);
    Pose p;
    p.lift = 0.06f * Wave(0.8f, t);
    p.lean = 28.0f;
    p.legL = 22.0f + 6.0f * s;
    p.legR = 22.0f - 6.0f * s;
    p.armL = {-25.0f, 55.0f + 10.0f * s};
    p.armR = {-25.0f, 55.0f + 10.0f * s};
    p.nod = -18.0f;
    p.shadow = false; // high above the road: no shadow at the feet
    return p;
}

Pose Jump(float /*t*/) {
    Pose p;
    p.lean = -6.0f;
    p.armL = {-150.0f, 25.0f};
    p.armR = {-150.0f, 25.0f};
    p.legL = -45.0f;
    p.legR = 30.0f;
    p.nod = -10.0f;
    p.shadow = false; // the baby itself is in the air
    return p;
}

Pose Win(float t) {
    const float hop = std::fabs(Wave(1.5f, t));
    const float wave = 12.0f * Wave(3.0f, t);
    Pose p;
    p.lift = 0.16f * hop;
    p.armL = {-168.0f, 25.0f + wave};
    p.armR = {-168.0f, 25.0f - wave};
    p.legL = -20.0f * hop;
    p.legR = -20.0f * hop;
    p.tilt = 8.0f * Wave(0.75f, t);
    p.curls = false;
    return p;
}

Pose Dancing(float t) {
    const float beat = Wave(1.1f, t), half = Wave(2.2f, t);
    Pose p;
    p.lift = 0.035f * std::fabs(half);
    p.twist = 28.0f * beat;
    p.sway = 10.0f * half;
    p.armL = {-90.0f - 70.0f * beat, 35.0f};
    p.armR = {-90.0f + 70.0f * beat, 35.0f};
    p.legL = -22.0f * std::max(0.0f, half);
    p.legR = -22.0f * std::max(0.0f, -half);
    p.tilt = -8.0f * beat;
    p.curls = false;
    return p;
}

// Tips over forwards onto the tummy with a little bounce, arms out in front, head up.
Pose Fall(float t) {
    const float k = engine::EaseValue(engine::Ease::OutBounce, t / 0.5f);
    const float flail = 14.0f * std::sin(t * 22.0f) * (1.0f - std::min(1.0f, t / 0.8f));
    Pose p;
    p.lean = 86.0f * k;
    p.lift = 0.17f * k;
    p.armL = {-160.0f * k + flail, 40.0f * k};
    p.armR = {-160.0f * k - flail, 40.0f * k};
    p.legL = 15.0f * k - flail;
    p.legR = -8.0f * k + flail;
    p.nod = -35.0f * k;
    p.curls = false;
    return p;
}

// The dumbbell as a state of its own (the game drives it as a bool over the other states).
Pose DumbbellRun(float t) {
    Pose p = Running(t);
    Curl(p, t);
    p.curls = false;
    return p;
}

// One state per trigger, named as the trigger, so that every trigger a baby sends has its pose.
struct State {
    BabyTrigger trigger;
    Pose (*pose)(float);
};

constexpr State STATES[] = {{BabyTrigger::Idle, Idle},
                            {BabyTrigger::Running, Running},
                            {BabyTrigger::RunningCarry, RunningCarry},
                            {BabyTrigger::Fly, Fly},
                            {BabyTrigger::Jump, Jump},
                            {BabyTrigger::Win, Win},
                            {BabyTrigger::Dancing, Dancing},
                            {BabyTrigger::Fall, Fall},
                            {BabyTrigger::Dumbbell, DumbbellRun}};

// --- the wings -----------------------------------------------------------------------------

// Seconds to unfold and to fold the wings.
constexpr float UNFOLD_TIME = 0.25f;
constexpr float FOLD_TIME = 0.2f;

// How far the wings are out, 0 (hidden) to 1, read off the holder.
float Openness(const GameObject& rig) {
    const GameObject* holder = rig.Child(ArtBabyRig::WingsHolder);
    if (!holder || !holder->ActiveSelf()) return 0.0f;
    return holder->GetTransform().LocalScale().x;
}

// The right wing reaches along +x: swept back about y, flapped up about z. The left one is
// the same mesh turned half round, posed with the mirrored angles.
constexpr Quat HALF_TURN{0.0f, 1.0f, 0.0f, 0.0f}; // 180 degrees about y

void PoseWings(GameObject& rig, float openness, float flap) {
    GameObject* holder = rig.Child(ArtBabyRig::WingsHolder);
    if (!holder) return;
    SetShown(holder, openness > 0.001f);
    if (!holder->ActiveSelf()) return;
    holder->GetTransform().SetLocalScale(Vec3::One() * openness);
    if (GameObject* left = holder->Child(ArtBabyRig::WingL))
        left->GetTransform().SetLocalRotation(Quat::Euler(0.0f, -20.0f, -flap) * HALF_TURN);
    if (GameObject* right = holder->Child(ArtBabyRig::WingR))
        right->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 20.0f, flap));
}

// Open and close only ever move the wings one way, so a trigger sent again while they are
// already out (or away) leaves them as they are.
void OpenWings(GameObject& rig, float t, const engine::Animator&) {
    const float out =
        std::max(std::min(Openness(rig), 1.0f), engine::EaseValue(engine::Ease::OutCubic, t / UNFOLD_TIME));
    PoseWings(rig, out, 30.0f + 25.0f * Wave(2.2f, t));
}

void CloseWings(GameObject& rig, float t, const engine::Animator&) {
    const float out = std::min(Openness(rig), 1.0f - engine::EaseValue(engine::Ease::InQuad, t / FOLD_TIME));
    PoseWings(rig, out, -10.0f);
}

void HideWings(GameObject& rig, float, const engine::Animator&) { PoseWings(rig, 0.0f, 0.0f); }

} // namespace

std::shared_ptr<const engine::AnimatorController> ArtBabyClips::Body() {
    auto controller = std::make_shared<engine::AnimatorController>("Baby");
    for (const State& state : STATES) {
        controller->AddState(std::string(BabyTriggerName(state.trigger)),
                             [pose = state.pose](GameObject& root, float t, const engine::Animator& a) {
                                 Apply(root, pose(t), a, t);
                             });
    }
    controller->SetDefaultState(std::string(BabyTriggerName(BabyTrigger::Idle)));
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ArtBabyClips::Wings() {
    auto controller = std::make_shared<engine::AnimatorController>("Wings");
    controller->AddState("Hidden", HideWings);
    controller->AddState("Open", OpenWings);
    controller->AddState("Closed", CloseWings);
    controller->AddTransition("open", "Open");
    controller->AddTransition("close", "Closed");
    controller->SetDefaultState("Hidden");
    return controller;
}
