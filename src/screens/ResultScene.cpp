/*
 * Shows how a run ended, pays its gems and picks the screen that follows. OnEnable fills the
 * labels from the current run, then moves the skin progress on and stores it. The plain collect
 * pays after a short delay, while the five-fold collect and the level skip first go through a
 * rewarded advert; all three end in Close, which chooses the next screen. Replay pays and reloads
 * the game directly. Callbacks that run later hold a Ref and look the screen up again, because it
 * may be gone by then.
 */
#include "screens/ResultScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/OnEvent.h"
#include "foundation/SceneMaster.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "profile/SoundManager.h"
#include "rules/GameConstanst.h"
#include "run/CollectAnimation.h"
#include "run/Gameplay.h"
#include "screens/ChestRoom.h"
#include "screens/ScreenCoins.h"
#include "services/Ads.h"
#include "services/Utils.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {

// What the labels show when the screen is opened without a run behind it.
constexpr const char* PLACEHOLDER_GEMS = "150";
constexpr const char* PLACEHOLDER_X_GEMS = "150x5";
constexpr const char* NEW_SKIN = "NEW SKIN";
constexpr const char* SHOW_SOUND = "DM-CGS-15";

SceneMaster* Screens() { return SceneMaster::Instance(); }

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::UiText>& label, std::string text) {
    if (engine::UiText* l = label.Get()) l->text = std::move(text);
}

// Percent as the label shows it: clamped, rounded to the nearest whole (halves to even).
std::string Percent(float v) {
    // 0.125 becomes 12.5 and shows as 12%, 0.375 becomes 37.5 and shows as 38%, and 1.2 is held at
    // 100%.
    return std::to_string(int(std::nearbyint(engine::Clamp(v * 100.0f, 0.0f, 100.0f)))) + "%";
}

} // namespace

// LATE_LEVEL itself already takes the late step.
float ResultScene::SkinProgressStep(int level) { return level < LATE_LEVEL ? EARLY_STEP : LATE_STEP; }

void ResultScene::Awake() { instance = this; }

void ResultScene::OnEnable() {
    ScreenCoins::Listen(OnEvent::Of(this, &ResultScene::OnCoinChange));
    // Called by hand because listening brings only later changes; the handler uses none of its
    // arguments, so empty ones will do.
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});

    const Gameplay* run = Gameplay::Instance;
    // Finished marks the landing; a run that passes the end of its last part first (a snake
    // with more babies than the finish has balloons) is won without one.
    const bool won = run ? run->Finished || run->IsWon() : true;
    SetLabel(gemText, run ? std::to_string(run->EarnedGem) : PLACEHOLDER_GEMS);
    // Widened to 64 bits before multiplying, as in CollectFiveFold, so that the label and the
    // payout agree even for a large gem count.
    SetLabel(xGemText, run ? std::to_string(int64_t(run->EarnedGem) * X_GEM) : PLACEHOLDER_X_GEMS);
    ShowObject(winGroup, won);
    ShowObject(loseGroup, !won);
    // An offer that pays nothing is not made: after a run that earned no gems neither the
    // five-fold advert nor the plain collect shows, and a lost run leaves retry and skip.
    const bool pays = !run || run->EarnedGem > 0;
    for (const engine::Ref<engine::UiButton>& offer : {xGemButton, gemButton})
        if (engine::UiButton* button = offer.Get()) button->GetGameObject()->SetActive(pays);

    if (engine::UiButton* button = gemButton.Get()) {
        engine::GameObject* object = button->GetGameObject();
        // Starts at nothing and grows in after a delay, so the plain collect appears later than
        // the five-fold offer.
        object->GetTransform().SetLocalScale(engine::Vec3::Zero());
        engine::Tween::Scale(object, GEM_BUTTON_SCALE, GEM_BUTTON_TIME)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(GEM_BUTTON_DELAY);
    }

    const Profile* profile = Profile::Instance();
    const int level = profile ? profile->Level() : 1;
    ShowObject(skinProgress, level >= FIRST_PROGRESS_LEVEL);
    // This stores new progress in the profile, so each time the screen is enabled at such a level
    // counts as another step.
    if (level >= FIRST_PROGRESS_LEVEL) AdvanceSkinProgress(level);

    ShowObject(gemFX, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SHOW_SOUND, 1.0f);
}

void ResultScene::OnDisable() { ScreenCoins::StopListening(OnEvent::Of(this, &ResultScene::OnCoinChange)); }

void ResultScene::OnCoinChange(GameEvent /*Event_Type*/, engine::Component* /*Sender*/,
                               const std::any& /*Param*/) {
    SetLabel(globalGemText, ScreenCoins::Text());
}

// Without a run this is 0, although the labels then show placeholder amounts.
int32_t ResultScene::EarnedGem() { return Gameplay::Instance ? Gameplay::Instance->EarnedGem : 0; }

// Puts a copy of the skin in progress into the panel's innermost slot, stores one more step and
// animates the fill from the old value to the new. Every check comes before the store, so a
// missing profile, slot or model leaves the progress as it was.
void ResultScene::AdvanceSkinProgress(int level) {
    Profile* profile = Profile::Instance();
    AssetManager* assets = AssetManager::Instance();
    engine::GameObject* panel = skinProgress.Get();
    engine::GameObject* frame = panel ? panel->Child(0) : nullptr;
    engine::GameObject* slot = frame ? frame->Child(0) : nullptr;
    if (!profile || !assets || !slot) return;
    const SkinModel* model = assets->GetSkinModel(assets->SkinInProgress(profile->UnlockSkinIndex()));
    if (!model) return;
    engine::GameObject* copy = engine::Instantiate(*model->GetGameObject(), slot);
    const std::shared_ptr<engine::Material> fill = copy ? PrepareModel(*copy) : nullptr;
    // A model without its fill renderer shows still: the progress neither moves nor grows.
    if (!fill) return;

    const float from = profile->SkinProgress();
    profile->SetSkinProgress(from + SkinProgressStep(level));
    // Read back rather than computed, so the animation ends on the value the profile really holds.
    const float to = profile->SkinProgress();
    // The model starts at the old progress rather than as the template was drawn.
    ShowProgress(*fill, from);
    const engine::Ref<ResultScene> self = this;
    // The callback shares ownership of the material, which therefore lives as long as the tween
    // needs it.
    engine::Tween::Float(from, to, FILL_TIME,
                         [self, fill](float v) {
                             if (const ResultScene* screen = self.Get()) screen->ShowProgress(*fill, v);
                         })
        .SetTarget(GetGameObject())
        .OnComplete([self] {
            // Close tests the same limit, so a label reading NEW SKIN goes with the reward screen
            // being next.
            const Profile* now = Profile::Instance();
            if (const ResultScene* screen = self.Get(); screen && now && now->SkinProgress() >= 1.0f)
                SetLabel(screen->percentText, NEW_SKIN);
        });
}

// Finds the fill material by position: the third child of the copy's first child. Reordering the
// model's children breaks this lookup. A null result comes back before the layer or the animator
// is touched.
std::shared_ptr<engine::Material> ResultScene::PrepareModel(engine::GameObject& copy) {
    engine::GameObject* figure = copy.Child(0);
    engine::GameObject* part = figure ? figure->Child(2) : nullptr;
    engine::Renderer* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return nullptr;
    std::shared_ptr<engine::Material> fill = renderer->GetMaterial();
    Utils::SetLayerRecursively(&copy, GameConstanst::UILayer);
    const SkinModel* skin = copy.GetComponent<SkinModel>();
    // The animator named by the SkinModel wins; one on the copy's root is the fallback. It is
    // switched off so that it does not move the figure while it fills.
    engine::Animator* animator =
        skin && skin->animator ? skin->animator.Get() : copy.GetComponent<engine::Animator>();
    if (animator) animator->SetEnabled(false);
    return fill;
}

void ResultScene::ShowProgress(engine::Material& fill, float v) const {
    // Maps progress 0 to 1 onto the material's own range, so 0.5 lands midway between FILL_EMPTY
    // and FILL_FULL.
    fill.SetFloat("_FillAmount", engine::Lerp(FILL_EMPTY, FILL_FULL, engine::Clamp01(v)));
    SetLabel(percentText, Percent(v));
}

void ResultScene::OnCloseClicked() {
    ShowObject(gemFX, true);
    // Locked before the delay starts, or a second tap would queue a second payout.
    SetCollectButtonsInteractable(false);
    const engine::Ref<ResultScene> self = this;
    engine::Tween::DelayedCall(
        PAYOUT_DELAY,
        [self] {
            // The gems are read when the delay ends, so they must be added before Close, which may
            // reload the game scene the run belongs to.
            ScreenCoins::Add(EarnedGem());
            if (ResultScene* screen = self.Get()) screen->Close();
        },
        true)
        .SetTarget(GetGameObject());
}

void ResultScene::OnXGemClicked() { AfterRewardedAd(&ResultScene::CollectFiveFold); }

// Shared path of both advert buttons: the given method runs only if the advert reports the reward
// as earned and the screen still exists. Without the advert service the tap does nothing.
void ResultScene::AfterRewardedAd(void (ResultScene::*reward)()) {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const engine::Ref<ResultScene> self = this;
    ads->ShowRewardedAd(
        [self, reward](bool earned) {
            ResultScene* screen = self.Get();
            if (earned && screen) (screen->*reward)();
        },
        "");
}

void ResultScene::CollectFiveFold() {
    SetCollectButtonsInteractable(false);
    // Fixed here, so the animation and the payout use the same amount however long the gems fly.
    const int64_t gems = int64_t(EarnedGem()) * X_GEM;
    const engine::Ref<ResultScene> self = this;
    auto payout = [self, gems] {
        ScreenCoins::Add(gems);
        if (ResultScene* screen = self.Get()) screen->Close();
    };
    CollectAnimation* animation = collectAnimation.Get();
    if (!animation) return payout();
    // The total counts up while the gems fly; the coins are stored only when they have landed.
    animation->Collect(payout, [self, gems](float p) {
        const Profile* profile = Profile::Instance();
        const ResultScene* screen = self.Get();
        if (!profile || !screen) return;
        // Stored coins serve as the starting point on each step, which works only because the
        // payout waits for the end. With 200 coins and 750 gems, halfway shows 575; storing
        // earlier would count the gems twice.
        const float coins = float(profile->Coins());
        SetLabel(screen->globalGemText,
                 std::to_string(int64_t(std::ceil(engine::Lerp(coins, coins + float(gems), p)))));
    });
}

void ResultScene::OnReplayClicked() {
    SetCollectButtonsInteractable(false);
    // Paid at once, before the reload is asked for. This path skips the choice in Close, so
    // neither a finished skin nor three keys open their screens here.
    ScreenCoins::Add(EarnedGem());
    if (SceneMaster* screens = Screens()) {
        screens->ReloadScene(SceneID::Gameplay);
        screens->CloseScene(SceneID::Result);
    }
}

void ResultScene::OnSkipLevelClicked() { AfterRewardedAd(&ResultScene::SkipLevel); }

void ResultScene::SkipLevel() {
    // The saturating add keeps the highest level from wrapping round. The run's gems are not paid
    // on this path.
    if (Profile* profile = Profile::Instance()) profile->SetLevel(engine::SaturatingAdd(profile->Level(), 1));
    Close();
}

// A finished skin comes before the keys: full progress with 3 keys opens the skin reward, not the
// chest room. Otherwise 2 keys reload the game and 3 open the chest room. Without the scene master
// or the profile, the screen stays open.
void ResultScene::Close() {
    SceneMaster* screens = Screens();
    const Profile* profile = Profile::Instance();
    if (!screens || !profile) return;
    if (profile->SkinProgress() >= 1.0f)
        screens->OpenScene(SceneID::RewardSkin);
    else if (profile->KeyAmount() < ChestRoom::KEYS_PER_VISIT)
        screens->ReloadScene(SceneID::Gameplay);
    else
        screens->OpenScene(SceneID::ChestRoom);
    screens->CloseScene(SceneID::Result);
}

void ResultScene::SetCollectButtonsInteractable(bool interactable) const {
    if (engine::UiButton* button = gemButton.Get()) button->interactable = interactable;
    if (engine::UiButton* button = xGemButton.Get()) button->interactable = interactable;
}

void ResultScene::Fields(engine::FieldVisitor& v) {
    v("gemText", gemText);
    v("globalGemText", globalGemText);
    v("xGemText", xGemText);
    v("percentText", percentText);
    v("winGroup", winGroup);
    v("loseGroup", loseGroup);
    v("gemButton", gemButton);
    v("xGemButton", xGemButton);
    v("skinProgress", skinProgress);
    v("gemFX", gemFX);
    v("collectAnimation", collectAnimation);
}
