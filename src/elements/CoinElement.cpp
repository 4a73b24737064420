/*
 * Pays out a gem on contact: the run's gem count rises, the run is handed the gem's object, the
 * sparkle is released, the sound plays, and the gem is hidden last.
 */
#include "elements/CoinElement.h"

#include "elements/ElementUtils.h"
#include "platform/core/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "track/RunControl.h"

namespace {
constexpr const char* GEM_SOUND = "gem";
constexpr float GEM_VOLUME = 0.45f;
} // namespace

void CoinElement::Init() {
    if (engine::GameObject* fx = earnCoinFx.Get()) fx->SetActive(false);
}

void CoinElement::OnHit(engine::GameObject* /*collider*/) {
    RunControl* run = ElementUtils::Run();
    engine::GameObject* gem = hitCollider ? hitCollider->GetGameObject() : nullptr;
    if (run) {
        // The addition saturates, so a full counter stays at its maximum instead of overflowing.
        run->EarnedGem = engine::SaturatingAdd(run->EarnedGem, 1);
        run->OnCollectCoin(gem);
    }
    // The sparkle moves to the run controller so that it outlives the gem.
    ElementUtils::ReleaseEffect(earnCoinFx.Get(), run ? run->GetGameObject() : nullptr);
    ElementUtils::PlaySound(GEM_SOUND, GEM_VOLUME);
    // Comes after OnCollectCoin, which is therefore handed the gem while it is still showing.
    if (gem) gem->SetActive(false);
}

void CoinElement::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("earnCoinFx", earnCoinFx);
    v("hitCollider", hitCollider);
}
