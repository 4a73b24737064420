/*
 * Keeps one label equal to the profile's coins: the handler ignores what the event carries and
 * reads the profile again each time.
 */
#include "screens/ProfileUI.h"

#include <string>

#include "foundation/EventManager.h"
#include "foundation/OnEvent.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"

void ProfileUI::OnCoinChange(GameEvent /*Event_Type*/, engine::Component* /*Sender*/,
                             const std::any& /*Param*/) {
    engine::UiText* text = coinText.Get();
    const Profile* profile = Profile::Instance();
    if (text && profile) text->text = std::to_string(profile->Coins());
}

void ProfileUI::OnEnable() {
    EventManager* bus = EventManager::Instance();
    // Without a bus the label is not filled either, as its first value also arrives through a
    // posted event.
    if (!bus) return;
    bus->AddListener(GameEvent::OnCoinChange, OnEvent::Of(this, &ProfileUI::OnCoinChange));
    bus->PostNotification(GameEvent::OnCoinChange, this);
    bus->PostNotification(GameEvent::OnLevelChange, this);
}

void ProfileUI::OnDisable() {
    // Asked before Instance(), which is not to be called during shutdown.
    if (EventManager::ShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveEvent(GameEvent::OnCoinChange);
}

void ProfileUI::Fields(engine::FieldVisitor& v) { v("coinText", coinText); }
