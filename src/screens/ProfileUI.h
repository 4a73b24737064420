#pragma once
// ProfileUI: a gem counter any screen can carry. When shown it listens for coin changes and
// asks every listener to refresh.

#include <any>

#include "foundation/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class UiText;
}

class ProfileUI : public engine::ComponentT<ProfileUI> {
public:
    // Bus listener of OnCoinChange: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    // Shown: listens for coin changes, then posts OnCoinChange and OnLevelChange so that every
    // listener (this one too) shows current values.
    void OnEnable() override;
    // Hidden: drops the whole OnCoinChange list from the bus, everyone's listeners with it;
    // screens still shown hear no coin change until they are shown again.
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the label of the gem total.
    engine::Ref<engine::UiText> coinText;
};
