/*
 * Changes the snake's weight by `amount` on contact and hides the food; the sign of `amount` picks
 * the sound.
 */
#include "elements/Food.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "snake/Character.h"
#include "track/RunControl.h"

namespace {
// Heavier and lighter sound different.
constexpr const char* GAIN_SOUND = "DM-CGS-01";
constexpr float GAIN_VOLUME = 0.3f;
constexpr const char* LOSS_SOUND = "DM-CGS-21";
constexpr float LOSS_VOLUME = 0.2f;
} // namespace

void Food::Init() {
    if (engine::GameObject* effect = fx.Get()) effect->SetActive(false);
}

void Food::OnHit(engine::GameObject* /*collider*/) {
    RunControl* run = ElementUtils::Run();
    // Done before the food hides, because an effect still parented below it would vanish with it.
    // Without a run the effect keeps its parent.
    ElementUtils::ReleaseEffect(fx.Get(), run ? run->GetGameObject() : nullptr);
    GetGameObject()->SetActive(false);
    if (Character* snake = ElementUtils::Snake()) snake->ChangeWeight(amount);
    // An amount of exactly 0 counts as a gain and plays that sound.
    if (amount < 0.0f) {
        ElementUtils::PlaySound(LOSS_SOUND, LOSS_VOLUME);
    } else {
        ElementUtils::PlaySound(GAIN_SOUND, GAIN_VOLUME);
    }
}

void Food::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("amount", amount);
    v("fx", fx);
}
