#include "snake/Baby.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {
// Heights above the road, in metres, that pick the animation.
constexpr float JUMP_HEIGHT = 0.6f;   // rising above it: Jump
constexpr float GROUND_HEIGHT = 0.7f; // level or falling below it: back to Running
// Weight shape: the blend shape that shows it, its full weight, and how long a change takes.
constexpr int WEIGHT_SHAPE = 0;
constexpr float WEIGHT_SHAPE_FULL = 100.0f;
constexpr float WEIGHT_TIME = 0.2f;
constexpr const char* ARM_SPACE = "ArmSpace";
// Ball roller: one turn of the ball, and how high the baby rides on it.
constexpr float BALL_TURN_TIME = 2.5f;
constexpr float BALL_RIDE_HEIGHT = 1.2f;
constexpr float BALL_GET_OFF_TIME = 0.3f;

void SetBlendShape(const engine::Ref<engine::SkinnedMeshRenderer>& mesh, float weight) {
    if (engine::SkinnedMeshRenderer* m = mesh.Get()) m->SetBlendShapeWeight(WEIGHT_SHAPE, weight);
}
} // namespace

void Baby::Init() {
    model = GetComponentInChildren<SkinModel>();
    if (SkinModel* m = model.Get()) startScale = m->GetTransform().LocalScale();
    // A follower is copied from the leader with the leader's shape on its meshes; its own
    // weight starts at 0, so the shape does too.
    ApplyWeight(0);
    HideDumbbell();
}

void Baby::RefreshModel() {
    model = GetComponentInChildren<SkinModel>();
    const Profile* profile = Profile::Instance();
    if (!profile || profile->CurrentSkin() == PlayerSkin::Default) return;
    const AssetManager* assets = AssetManager::Instance();
    const SkinModel* skin = assets ? assets->GetSkinModel(profile->CurrentSkin()) : nullptr;
    if (!skin) return;
    if (SkinModel* builtIn = model.Get()) builtIn->GetGameObject()->SetActive(false);
    model = engine::Instantiate(*skin, GetGameObject());
}

void Baby::SwitchAnimation(BabyTrigger trigger) {
    if (trigger == state) return;
    if (engine::Animator* a = animator()) a->SetTrigger(BabyTriggerName(trigger));
    state = trigger;
}

void Baby::SetWeight(float weight) {
    const float from = _weight;
    _weight = weight;
    weightTween.Kill();
    // The tween dies with the baby's object; the handle guards a baby destroyed on its own.
    weightTween = engine::Tween::Float(from, weight, WEIGHT_TIME,
                                       [self = engine::Ref<Baby>(this)](float v) {
                                           if (Baby* b = self.Get()) b->ApplyWeight(v);
                                       })
                      .SetEase(engine::Ease::OutBack)
                      .SetTarget(GetGameObject());
}

void Baby::ApplyWeight(float v) {
    const SkinModel* m = model.Get();
    if (!m) return;
    SetBlendShape(m->body, v * WEIGHT_SHAPE_FULL);
    SetBlendShape(m->dress, v * WEIGHT_SHAPE_FULL);
    SetBlendShape(m->hair, v * WEIGHT_SHAPE_FULL);
    if (engine::Animator* a = m->animator.Get()) a->SetFloat(ARM_SPACE, v);
}

void Baby::Explode() {
    if (SkinModel* m = model.Get()) m->GetGameObject()->SetActive(false);
}

void Baby::UpdateGroundDistance(float distance) {
    groundDistance = distance;
    jumpDirection = distance - lastGroundDistance;
    if (jumpDirection > 0) {
        if (distance >= GameConstanst::FlyHeight) {
            SwitchAnimation(BabyTrigger::Fly);
        } else if (distance > JUMP_HEIGHT) {
            SwitchAnimation(BabyTrigger::Jump);
        }
    } else if (distance < GROUND_HEIGHT && state != BabyTrigger::Running) {
        // Also ends RunningCarry: a carrying baby that lands runs normally again.
        SwitchAnimation(BabyTrigger::Running);
    }
    lastGroundDistance = groundDistance;
}

void Baby::Scale(float upFactor, float scalingTime) {
    StopRoutine(pulse);
    pulse = StartRoutine(Pulse(upFactor, scalingTime));
}

engine::Routine Baby::Pulse(float upFactor, float scalingTime) {
    const engine::Vec3 end = startScale * upFactor;
    for (float t = 0; t < scalingTime;) {
        t += engine::Time::DeltaTime();
        SetModelScale(engine::Lerp(startScale, end, t / scalingTime));
        co_await engine::NextFrame{};
    }
    for (float t = 0; t < scalingTime;) {
        t += engine::Time::DeltaTime();
        SetModelScale(engine::Lerp(end, startScale, t / scalingTime));
        co_await engine::NextFrame{};
    }
}

void Baby::SetModelScale(engine::Vec3 scale) {
    if (SkinModel* m = model.Get()) m->GetTransform().SetLocalScale(scale);
}

void Baby::CatchGem(engine::GameObject* gem) {
    gemGo = gem;
    if (!gem) return;
    engine::GameObject* neck = Neck();
    gem->SetParent(neck ? neck : GetGameObject());
    engine::Transform& t = gem->GetTransform();
    t.SetLocalPositionAndRotation(engine::Vec3::Zero(), engine::Quat::Identity());
    t.SetLocalScale(engine::Vec3::One());
}

void Baby::MakeRoomForGem() {
    engine::GameObject* neck = Neck();
    engine::GameObject* holder = neck ? neck : GetGameObject();
    holder->ReserveChildren(holder->ChildCount() + 1);
}

void Baby::ShowDumbbell() { SetDumbbellsActive(true); }

void Baby::HideDumbbell() { SetDumbbellsActive(false); }

void Baby::SetDumbbellsActive(bool active) {
    const SkinModel* m = model.Get();
    if (!m) return;
    for (const auto& dumbbell : m->dumbbells)
        if (engine::GameObject* d = dumbbell.Get()) d->SetActive(active);
}

void Baby::StartBallRoller() {
    if (engine::GameObject* b = ball.Get()) {
        b->SetActive(true);
        engine::Tweens::Kill(b);
        // Turned about the baby's own x axis, so the ball rolls the way the baby runs on any
        // stretch of road; each loop starts the half turn again from the start rotation.
        engine::Tween::LocalRotate(b, {-180, 0, 0}, BALL_TURN_TIME, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    if (SkinModel* m = model.Get()) {
        engine::Transform& t = m->GetTransform();
        const engine::Vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, BALL_RIDE_HEIGHT, p.z});
    }
}

void Baby::EndBallRoller() {
    if (engine::GameObject* b = ball.Get()) b->SetActive(false);
    if (SkinModel* m = model.Get()) engine::Tween::LocalMoveY(m->GetGameObject(), 0, BALL_GET_OFF_TIME);
}

SkinModel* Baby::Model() const { return model.Get(); }

engine::GameObject* Baby::Neck() const {
    const SkinModel* m = model.Get();
    return m ? m->neck.Get() : nullptr;
}

engine::Animator* Baby::animator() const {
    const SkinModel* m = model.Get();
    return m ? m->animator.Get() : nullptr;
}

void Baby::Fields(engine::FieldVisitor& v) { v("ball", ball); }
