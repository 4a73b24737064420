#include "screens/HomeScene.h"

#include <string>

#include "foundation/EventManager.h"
#include "foundation/OnEvent.h"
#include "foundation/SceneMaster.h"
#include "platform/core/Input.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"

void HomeScene::OnCoinChange(GameEvent /*Event_Type*/, engine::Component* /*Sender*/,
                             const std::any& /*Param*/) {
    engine::UiText* gems = globalGemText.Get();
    const Profile* profile = Profile::Instance();
    if (gems && profile) gems->text = std::to_string(profile->Coins());
}

bool HomeScene::TapOutsideUI() {
    // Counted on every frame of a touch, not only when it begins: a finger held on a control
    // does not start the run, but the same finger slid off it does.
    if (engine::Input::TouchCount() > 0)
        return !engine::Input::IsPointerOverControl(engine::Input::GetTouch(0).fingerId);
    if (engine::Input::GetMouseButton(0)) return !engine::Input::IsPointerOverControl();
    return false;
}

void HomeScene::OnNoAds() {
    if (Profile* profile = Profile::Instance()) profile->SetNoAds(true);
}

void HomeScene::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnCoinChange, OnEvent::Of(this, &HomeScene::OnCoinChange));
    OnCoinChange(GameEvent::OnCoinChange, this, {});
    const Profile* profile = Profile::Instance();
    if (engine::UiText* level = levelText.Get(); level && profile)
        level->text = "LEVEL " + std::to_string(profile->Level());
}

void HomeScene::Update() {
    if (clicked || !TapOutsideUI()) return;
    clicked = true;
    if (SceneMaster* screens = SceneMaster::Instance()) screens->CloseScene(SceneID::Home);
    if (Gameplay::Instance) Gameplay::Instance->Play();
}

void HomeScene::OnDisable() {
    // The bus may be gone already when the app shuts down; asking for it then would only warn.
    if (EventManager::ShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent::KeyOf(this, &HomeScene::OnCoinChange));
}

void HomeScene::Fields(engine::FieldVisitor& v) {
    v("levelText", levelText);
    v("globalGemText", globalGemText);
}
