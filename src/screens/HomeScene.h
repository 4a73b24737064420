#pragma once
// The home screen: the first screen of every level, opened over the game scene once the level
// is set up. It shows the level number and the gem total and waits; the first touch (or held
// mouse button) outside its controls closes it and starts the run. Its no-ads control turns
// interstitial adverts off for good.

#include <any>

#include "foundation/GameEvent.h"
#include "foundation/Scene.h"
#include "platform/core/Ref.h"

namespace engine {
class UiText;
}

class HomeScene : public engine::ComponentT<HomeScene, Scene> {
public:
    // Bus listener of OnCoinChange: shows the profile's coins in the gem total, if there is one.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // Whether the first touch, or the held mouse button without touches, is off every control.
    static bool TapOutsideUI();
    // The no-ads control: no interstitial from now on.
    void OnNoAds();
    // The starting touch has been taken.
    bool Clicked() const { return clicked; }

    // Shown: listens for coin changes, shows the gem total and "LEVEL n".
    void OnEnable() override;
    // Watches for the starting tap.
    void Update() override;
    // Hidden: stops listening, unless the bus has already gone.
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set labels
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> globalGemText; // may be absent

private:
    // Set by the first tap, so the screen starts the run only once (false at every opening:
    // the screen is loaded afresh each time).
    bool clicked = false;
};
