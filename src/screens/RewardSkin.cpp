/*
 * Runs the screen that offers one skin. OnEnable follows the coin count, remembers the skin in
 * progress and puts a copy of its model under the wrapper. Claim and skip both begin a new skin
 * cycle in the profile and then go through Close, which reloads the game scene; a claim does this
 * from the advert's callback, a skip at once.
 */
#include "screens/RewardSkin.h"

#include "foundation/OnEvent.h"
#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "screens/ScreenCoins.h"
#include "services/Ads.h"
#include "services/Utils.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

void RewardSkin::OnEnable() {
    ScreenCoins::Listen(OnEvent::Of(this, &RewardSkin::OnCoinChange));
    // Called by hand so that the label is right from the start, without waiting for an event; the
    // handler ignores its arguments, so empty ones do.
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});

    const Profile* profile = Profile::Instance();
    AssetManager* assets = AssetManager::Instance();
    if (!profile || !assets) return;
    // Stored before the model is looked up, so a claim still unlocks this skin when its model or
    // the wrapper is missing.
    skinInProgress = assets->SkinInProgress(profile->UnlockSkinIndex());
    const SkinModel* model = assets->GetSkinModel(skinInProgress);
    engine::GameObject* wrapper = skinWraper.Get();
    if (!model || !wrapper) return;
    // The model keeps its animation here: the skin on offer is shown alive.
    if (engine::GameObject* copy = engine::Instantiate(*model->GetGameObject(), wrapper))
        Utils::SetLayerRecursively(copy, GameConstanst::UILayer);
}

void RewardSkin::OnDisable() { ScreenCoins::StopListening(OnEvent::Of(this, &RewardSkin::OnCoinChange)); }

void RewardSkin::OnCoinChange(GameEvent /*Event_Type*/, engine::Component* /*Sender*/,
                              const std::any& /*Param*/) {
    if (engine::UiText* label = globalGemText.Get()) label->text = ScreenCoins::Text();
}

void RewardSkin::OnClaimClick() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    // The screen may be gone when the advert closes: only Close is then skipped, since the skin
    // travels in the callback by value.
    const engine::Ref<RewardSkin> self = this;
    const PlayerSkin skin = skinInProgress;
    // The skin is granted whatever the advert reports: the claim is the player's choice, the
    // advert only its price.
    ads->ShowRewardedAd(
        [self, skin](bool /*earned*/) {
            if (Profile* profile = Profile::Instance()) {
                profile->UnlockSkin(skin);
                profile->CreateNewSkinProgress();
            }
            if (RewardSkin* screen = self.Get()) screen->Close();
        },
        "");
}

void RewardSkin::OnSkipClick() {
    // May show nothing: Ads drops the request for a profile without adverts or inside the
    // interval. Leaving does not wait for it.
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial();
    if (Profile* profile = Profile::Instance()) profile->CreateNewSkinProgress();
    Close();
}

void RewardSkin::Close() {
    SceneMaster* screens = SceneMaster::Instance();
    if (!screens) return;
    screens->ReloadScene(SceneID::Gameplay);
    screens->CloseScene(SceneID::RewardSkin);
}

void RewardSkin::Fields(engine::FieldVisitor& v) {
    v("globalGemText", globalGemText);
    v("skinWraper", skinWraper);
}
