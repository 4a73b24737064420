// Power modes: chain-wide looks that last a while (wings, dumbbells, the ball) and the weight.
// Each applies the per-baby operation to every follower, front to back, then to the leader.

#include "platform/core/Mathf.h"
#include "platform/core/Tween.h"
#include "platform/render/Animator.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"
#include "snake/Character.h"

namespace {
// The ball roller lightens the chain at its start and again at its end.
constexpr float BALL_ROLLER_WEIGHT = -0.1f;
// Real seconds the ball roller lasts after the last ball picked up.
constexpr float BALL_ROLLER_TIME = 6.0f;
constexpr const char* DUMBBELL_POSE = "Dumbbell";
constexpr const char* WINGS_OPEN = "open";
constexpr const char* WINGS_CLOSE = "close";

void SetWingsTrigger(const Baby& baby, const char* trigger) {
    const SkinModel* model = baby.Model();
    if (engine::Animator* wings = model ? model->wingsAnimator.Get() : nullptr) wings->SetTrigger(trigger);
}

void SetDumbbellPose(const Baby& baby, bool carrying) {
    if (engine::Animator* a = baby.animator()) a->SetBool(DUMBBELL_POSE, carrying);
}
} // namespace

template <class F>
void Character::ForEachBaby(F&& f) const {
    for (const auto& follower : bodyParts)
        if (Baby* baby = follower.Get()) f(*baby);
    if (Baby* leader = body.Get()) f(*leader);
}

void Character::ChangeWeight(float amount) {
    _weight = engine::Clamp01(_weight + amount);
    ForEachBaby([w = _weight](Baby& baby) { baby.SetWeight(w); });
}

void Character::OpenWings() {
    ForEachBaby([](Baby& baby) { SetWingsTrigger(baby, WINGS_OPEN); });
}

void Character::CloseWings() {
    ForEachBaby([](Baby& baby) { SetWingsTrigger(baby, WINGS_CLOSE); });
}

void Character::StartDumbbell() {
    ForEachBaby([](Baby& baby) {
        SetDumbbellPose(baby, true);
        baby.ShowDumbbell();
    });
}

void Character::EndDumbbell() {
    ForEachBaby([](Baby& baby) {
        SetDumbbellPose(baby, false);
        baby.HideDumbbell();
    });
}

void Character::StartBallRoller() {
    ChangeWeight(BALL_ROLLER_WEIGHT);
    ForEachBaby([](Baby& baby) { baby.StartBallRoller(); });
    // Another ball during the mode starts the time again.
    endBallRollerTween.Kill();
    endBallRollerTween = engine::Tween::DelayedCall(
                             BALL_ROLLER_TIME,
                             [self = engine::Ref<Character>(this)] {
                                 if (Character* snake = self.Get()) snake->EndBallRoller();
                             },
                             true)
                             .SetTarget(GetGameObject());
}

void Character::EndBallRoller() {
    ChangeWeight(BALL_ROLLER_WEIGHT);
    endBallRollerTween.Kill();
    ForEachBaby([](Baby& baby) { baby.EndBallRoller(); });
}
