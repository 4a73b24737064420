#include "run/FinishStage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "elements/BonusCoinElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "run/CameraController.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "track/Level.h"
#include "track/LevelPart.h"

using engine::Vec3;

namespace {
// Where the podium stands, in the snake root's frame: ahead of the snake and below the
// finish flight, so that the glide comes down onto it.
constexpr Vec3 PODIUM_OFFSET{0.0f, -10.0f, 35.0f};
// The head comes back to the snake's centre, upright, in this many seconds.
constexpr float RECENTRE_TIME = 0.5f;
// On arrival the chain lines up on the podium.
constexpr float LINE_UP_TIME = 0.5f;
constexpr float LINE_UP_SPREAD = 0.5f; // metres either side of the podium's centre line

// A baby with a gem cheers, one without dances.
BabyTrigger Celebration(const Baby& baby) {
    return baby.HoldingGem() ? BabyTrigger::Win : BabyTrigger::Dancing;
}

// Seconds of the glide from `from` to the podium at the run's speed.
float GlideTime(const Gameplay& run, Vec3 from, Vec3 podium) {
    // The run always has a positive speed; a zero one would make the glide endless and the
    // run unwinnable, so the part's speed stands in.
    float speed = run.Speed;
    if (!(speed > 0.0f)) {
        const ::Level* level = run.Level();
        const LevelPart* part = level ? level->CurrentPart() : nullptr;
        speed = part && part->Speed() > 0.0f ? part->Speed() : 10.0f;
    }
    return engine::Distance(from, podium) / speed;
}

// The babies that left the chain at the balloons glide to the podium's places, one each, and
// cheer; those beyond the last place keep drifting.
void GatherFreeBabies(const Character& snake, const std::vector<engine::Ref<engine::GameObject>>& points,
                      engine::GameObject& podium, float duration) {
    const auto& free = snake.FreeBabies();
    const size_t n = std::min(points.size(), free.size());
    for (size_t i = 0; i < n; ++i) {
        Baby* baby = free[i].Get();
        const engine::GameObject* point = points[i].Get();
        if (!baby || !point) continue;
        engine::GameObject* object = baby->GetGameObject();
        object->SetParent(&podium, true);
        // Its drift away from the chain ends here.
        engine::Tweens::Kill(object);
        engine::Tween::Move(object, point->GetTransform().Position(), duration);
        baby->SwitchAnimation(BabyTrigger::Win);
    }
}
} // namespace

void FinishStage::Land() {
    Gameplay* run = Gameplay::Instance;
    if (!run || run->Finished) return;
    run->Finished = true;
    if (engine::TextMesh* label = xText.Get()) label->text = engine::Format("X{0}", BonusCoinElement::XCount);
    Character* snake = run->Character();
    if (!snake) {
        run->Win();
        return;
    }
    engine::GameObject* podium = GetGameObject();
    engine::GameObject* root = snake->GetGameObject();
    engine::Transform& stage = GetTransform();
    stage.SetPosition(root->GetTransform().TransformPoint(PODIUM_OFFSET));
    const ::Level* level = run->Level();
    if (const LevelPart* part = level ? level->CurrentPart() : nullptr)
        stage.SetRotation(engine::Quat::LookRotation(part->OutDirection(), Vec3::Up()));
    podium->SetActive(true);

    if (engine::GameObject* head = snake->Head()) {
        engine::Tween::LocalMoveY(head, 0.0f, RECENTRE_TIME);
        engine::Tween::LocalMoveX(head, 0.0f, RECENTRE_TIME);
        engine::Tween::LocalRotateQuat(head, engine::Quat::Identity(), RECENTRE_TIME);
    }
    const float duration = GlideTime(*run, root->GetTransform().Position(), stage.Position());
    GatherFreeBabies(*snake, babyPoints, *podium, duration);

    root->SetParent(podium, true);
    const engine::Ref<FinishStage> self = this;
    engine::Tween::LocalMove(root, Vec3::Zero(), duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (FinishStage* stage = self.Get()) stage->Arrive();
        })
        .SetTarget(podium);
    // Real time: the camera switches half-way through the glide whatever the time scale.
    engine::Tween::DelayedCall(
        duration * 0.5f,
        [self] {
            if (FinishStage* stage = self.Get()) stage->SwitchCamera();
        },
        true)
        .SetTarget(podium);
}

void FinishStage::SwitchCamera() {
    Gameplay* run = Gameplay::Instance;
    if (CameraController* chase = run ? run->cameraController.Get() : nullptr) {
        chase->ChaseEnable = false;
        chase->GetGameObject()->SetActive(false);
    }
    if (engine::Camera* camera = finishCamera.Get()) camera->SetEnabled(true);
}

void FinishStage::Arrive() {
    Gameplay* run = Gameplay::Instance;
    Character* snake = run ? run->Character() : nullptr;
    if (!snake) return;
    snake->SetSnakeEnable(false);
    engine::GameObject* podium = GetGameObject();
    const auto& chain = snake->Babies();
    const size_t n = std::min(babyPoints.size(), chain.size());
    for (size_t i = 0; i < n; ++i) {
        Baby* baby = chain[i].Get();
        if (!baby) continue;
        engine::GameObject* object = baby->GetGameObject();
        engine::Tweens::Kill(object);
        object->SetParent(podium, true);
        engine::Tween::LocalMoveY(object, 0.0f, LINE_UP_TIME);
        engine::Tween::LocalMoveX(object, engine::Random::Range(-LINE_UP_SPREAD, LINE_UP_SPREAD),
                                  LINE_UP_TIME);
        engine::Tween::LocalRotateQuat(object, engine::Quat::Identity(), LINE_UP_TIME);
        baby->SwitchAnimation(Celebration(*baby));
    }
    if (Baby* leader = snake->LeaderBaby()) leader->SwitchAnimation(Celebration(*leader));
    run->Win();
    if (Character* current = Gameplay::Instance ? Gameplay::Instance->Character() : nullptr)
        current->CloseWings();
}

void FinishStage::Fields(engine::FieldVisitor& v) {
    v("babyPoints", babyPoints);
    v("finishCamera", finishCamera);
    v("xText", xText);
}
