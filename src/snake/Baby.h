#pragma once
// One body of the snake: the leader carried by the head anchor, or a follower. A baby owns its
// visible model and what is local to one body: the animation chosen from its height above the
// road, its weight shape, a short scale pulse, a caught gem, dumbbells and a ball.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TweenHandle.h"
#include "platform/core/Vec3.h"
#include "snake/BabyTrigger.h"

class SkinModel;
namespace engine {
class Animator;
}

class Baby : public engine::ComponentT<Baby> {
public:
    // Binds the active model and records its rest scale (every follower, when created).
    void Init();
    // Puts on the profile's current skin (the leader, at run set-up).
    void RefreshModel();
    // Sends an animation trigger, unless it is the one sent last.
    void SwitchAnimation(BabyTrigger trigger);
    // Tweens the weight shape to `weight` (0 slim .. 1 full) in 0.2 s with an overshoot.
    void SetWeight(float weight);
    // Hides the model (a baby taken away by an obstacle); the baby's object stays.
    void Explode();
    // Called every frame with the height above the road; picks Jump, Fly or Running.
    void UpdateGroundDistance(float distance);
    // Grows the model to upFactor × its rest size in scalingTime, then back in scalingTime.
    void Scale(float upFactor, float scalingTime);
    // Holds a caught gem on the neck.
    void CatchGem(engine::GameObject* gem);
    // Makes room on the neck for a gem to come, so that catching it allocates nothing.
    void MakeRoomForGem();
    bool HoldingGem() const { return static_cast<bool>(gemGo); }
    // Dumbbells shown / hidden.
    void ShowDumbbell();
    void HideDumbbell();
    // Rides a rolling ball / gets off it.
    void StartBallRoller();
    void EndBallRoller();

    SkinModel* Model() const;
    engine::GameObject* Neck() const;
    engine::Animator* animator() const;
    BabyTrigger State() const { return state; }
    float GroundDistance() const { return groundDistance; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the ball shown under the baby in ball-roller mode.
    engine::Ref<engine::GameObject> ball;

private:
    // The scale pulse, stepped once per frame.
    engine::Routine Pulse(float upFactor, float scalingTime);
    void SetModelScale(engine::Vec3 scale);
    // Puts the weight shape at v on the meshes and the animator, at once.
    void ApplyWeight(float v);
    void SetDumbbellsActive(bool active);

    // The active model.
    engine::Ref<SkinModel> model;
    // Height above the road from the last two UpdateGroundDistance calls.
    float groundDistance = 0;
    float lastGroundDistance = 0;
    float jumpDirection = 0;
    // Rest size of the model for the scale pulse.
    engine::Vec3 startScale = engine::Vec3::One();
    // The trigger sent last.
    BabyTrigger state = BabyTrigger::Idle;
    // Weight shape: target of the last SetWeight and its running tween.
    float _weight = 0;
    engine::TweenHandle weightTween;
    // The running scale pulse.
    engine::RoutineHandle pulse;
    // The gem this baby holds.
    engine::Ref<engine::GameObject> gemGo;
};
