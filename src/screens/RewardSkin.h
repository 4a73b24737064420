#pragma once
// The reward-skin screen, opened when the skin progress is full: it shows the skin in
// progress and lets the player claim it through a rewarded advert or skip it. Either way the
// next skin cycle begins and the next run starts.

#include <any>

#include "foundation/GameEvent.h"
#include "foundation/Scene.h"
#include "platform/core/Ref.h"
#include "profile/PlayerSkin.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine

class RewardSkin : public engine::ComponentT<RewardSkin, Scene> {
public:
    // Actions of the screen's controls.
    // Asks for a rewarded advert; when it closes, however it went, the skin is unlocked.
    void OnClaimClick();
    // Asks for an interstitial and leaves without the skin.
    void OnSkipClick();
    // Goes on to the next run (never to the chest room: the next result offers it).
    void Close();
    // Bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    // The skin this screen offers (set when shown).
    PlayerSkin SkinInProgress() const { return skinInProgress; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Ref<engine::UiText> globalGemText;  // the profile's coins
    engine::Ref<engine::GameObject> skinWraper; // where the skin's model is shown

private:
    // The skin on offer
    PlayerSkin skinInProgress = PlayerSkin::Default;
};
