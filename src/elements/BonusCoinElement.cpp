/*
 * Decides what a finish balloon does when a baby touches it: a catch pays gems and sends the baby
 * off with the gem, a miss lands the snake. OnHit measures the distance from the head to the gem,
 * and Catch answers whether the snake must land after all because its last body was used up. The
 * finish stretch drives the look from outside through the text and opacity setters, with
 * PrepareFade called before the fade begins.
 */
#include "elements/BonusCoinElement.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "track/RunControl.h"

namespace {
constexpr const char* CATCH_SOUND = "DM-CGS-32";
constexpr float CATCH_VOLUME = 0.5f;
// Where on the head the catch distance is measured from, in the head's frame.
constexpr engine::Vec3 HEAD_POINT{0.0f, 0.5f, 0.0f};
// A released baby's drift: sideways and down, each on its own duration.
constexpr float DRIFT_SIDE = 15.0f;
constexpr float DRIFT_SIDE_TIME = 4.0f;
constexpr float DRIFT_DOWN = 10.0f;
constexpr float DRIFT_DOWN_TIME = 5.0f;

// A missing renderer or a slot it does not have is skipped, so a balloon with fewer materials
// still fades in those it has.
void SetMaterialAlpha(engine::Renderer* renderer, size_t slot, float alpha) {
    if (!renderer || slot >= renderer->MaterialCount()) return;
    if (const auto material = renderer->GetMaterial(slot)) material->color.a = alpha;
}

// The renderer's first `slots` materials become its own copies now (the fade changes them).
void OwnMaterials(engine::Renderer* renderer, size_t slots) {
    if (!renderer) return;
    for (size_t slot = 0; slot < slots && slot < renderer->MaterialCount(); ++slot)
        renderer->GetMaterial(slot);
}
} // namespace

void BonusCoinElement::Init() {
    if (engine::GameObject* fx = earnCoinFx.Get()) fx->SetActive(false);
    if (engine::GameObject* gem = model.Get()) gem->SetActive(false);
}

void BonusCoinElement::PrepareFade() {
    // The fog fade works on copies of the materials made now, not in the run.
    OwnMaterials(balloonRender.Get(), 2);
    // The slot counts match what SetAlpha writes, two on the balloon and one on the label. A slot
    // faded without its own copy would change whatever else shares the material.
    OwnMaterials(textRender.Get(), 1);
}

void BonusCoinElement::OnHit(engine::GameObject* collider) {
    RunControl* run = ElementUtils::Run();
    // Once the run is finished, contacts no longer pay or land.
    if (!run || run->Finished) return;
    Baby* baby = collider ? collider->GetComponent<Baby>() : nullptr;
    if (!baby) return;
    baby->SwitchAnimation(BabyTrigger::RunningCarry);
    // Done only after the collider proved to be a baby, so other objects do not use the balloon
    // up.
    ElementUtils::DisableColliders(GetGameObject());

    const Character* snake = ElementUtils::Snake();
    const engine::GameObject* head = snake ? snake->Head() : nullptr;
    const engine::GameObject* gemSpot = earnCoinFx.Get();
    // The comparison is strict: with a radius of 1.5, a distance of 1.4 catches and exactly 1.5
    // misses. With no head or no gem spot to measure, the contact counts as a miss.
    const bool close = head && gemSpot &&
                       engine::Distance(head->GetTransform().TransformPoint(HEAD_POINT),
                                        gemSpot->GetTransform().Position()) < radius;
    // Catch uses the snake and its head without checking them; `close` can only be true when both
    // exist.
    if (close && !Catch(*baby)) return;
    run->Land();
}

bool BonusCoinElement::Catch(Baby& baby) {
    RunControl* run = ElementUtils::Run();
    Character* snake = ElementUtils::Snake();
    XCount += 1;
    // The sum stops at the type's limit instead of wrapping round.
    run->EarnedGem = engine::SaturatingAdd(run->EarnedGem, BONUS_GEM_VALUE);
    ElementUtils::ReleaseEffect(earnCoinFx.Get(), ElementUtils::PoolObject());
    if (balloonRender) balloonRender->GetGameObject()->SetActive(false);

    engine::GameObject& babyObject = *baby.GetGameObject();
    // Moved to the head before the gem is handed over, so the drift starts from there.
    babyObject.GetTransform().SetPosition(snake->Head()->GetTransform().Position());
    if (engine::GameObject* gem = model.Get()) {
        gem->SetActive(true);
        baby.CatchGem(gem);
    }
    ElementUtils::PlaySound(CATCH_SOUND, CATCH_VOLUME);

    // The length is read before the chain gives up its first body: at 3 the catcher drifts off and
    // the run goes on, at 1 the snake lands.
    if (snake->Length() > 1) {
        DriftAway(babyObject, *snake->GetGameObject());
        snake->FreeFirst();
        return false;
    }
    // The leader caught the last gem: the trail empties and the snake lands.
    snake->FreeFirst();
    return true;
}

void BonusCoinElement::DriftAway(engine::GameObject& baby, engine::GameObject& snakeRoot) {
    const bool right = engine::Random::Range(0, 2) == 0;
    baby.SetParent(&snakeRoot, true);
    // Read after the change of parent, as the tweens work in the snake root's frame: from x = 1
    // the baby ends at 16 or -14.
    const engine::Vec3 local = baby.GetTransform().LocalPosition();
    engine::Tween::LocalMoveX(&baby, local.x + (right ? DRIFT_SIDE : -DRIFT_SIDE), DRIFT_SIDE_TIME);
    engine::Tween::LocalMoveY(&baby, local.y - DRIFT_DOWN, DRIFT_DOWN_TIME);
}

void BonusCoinElement::SetText(const std::string& value) {
    text = value;
    if (engine::TextMesh* label = textMesh.Get()) label->text = value;
}

void BonusCoinElement::SetAlpha(float value) {
    alpha = value;
    engine::Renderer* balloon = balloonRender.Get();
    SetMaterialAlpha(balloon, 0, value);
    SetMaterialAlpha(balloon, 1, value);
    SetMaterialAlpha(textRender.Get(), 0, value);
}

void BonusCoinElement::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("model", model);
    v("earnCoinFx", earnCoinFx);
    v("textMesh", textMesh);
    v("balloonRender", balloonRender);
    v("textRender", textRender);
    v("radius", radius);
}
