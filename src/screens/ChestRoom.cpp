/*
 * Runs a visit to the chest room, where keys are spent on chests. Awake wires each chest's button
 * to OpenChest; OnEnable then starts a visit by resetting the keys and the opening count and
 * drawing the best prize in advance. Each accepted tap spends a key, shows and pays a prize, and
 * updates the buttons. Prizes belong to the order of openings, not to particular chests.
 */
#include "screens/ChestRoom.h"

#include "foundation/OnEvent.h"
#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "screens/ScreenCoins.h"
#include "services/Utils.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {

constexpr const char* NEED_MORE_KEY = "Need more key";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void Show(const engine::Ref<engine::UiButton>& button, bool shown) {
    if (engine::UiButton* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

int KeyAmount() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->KeyAmount() : 0;
}

// A copy of a skin model on the interface layer.
SkinModel* CopyOnInterface(const SkinModel& model, engine::GameObject* parent) {
    // The layer is set on the whole hierarchy, since the model's parts are separate objects with
    // layers of their own.
    SkinModel* copy = engine::Instantiate(model, parent);
    if (copy) Utils::SetLayerRecursively(copy->GetGameObject(), GameConstanst::UILayer);
    return copy;
}

} // namespace

void ChestRoom::Awake() {
    chests.clear();
    engine::GameObject* wrapper = chestWraper.Get();
    if (!wrapper) return;
    for (ChestItemView* chest : wrapper->GetComponentsInChildren<ChestItemView>(true)) {
        chests.emplace_back(chest);
        auto* button = chest->GetComponent<engine::UiButton>();
        if (!button) continue;
        // The handler holds Refs and checks both, so a tap arriving after the room or the chest is
        // gone does nothing.
        button->onClick = [room = engine::Ref<ChestRoom>(this), view = engine::Ref<ChestItemView>(chest)] {
            ChestRoom* self = room.Get();
            ChestItemView* target = view.Get();
            if (self && target) self->OpenChest(*target);
        };
    }
}

void ChestRoom::OnEnable() {
    ScreenCoins::Listen(OnEvent::Of(this, &ChestRoom::OnCoinChange));
    // Called directly once, because listening alone would leave the label unchanged until the next
    // coin event.
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});
    // Keys above three are dropped: a visit always starts with exactly three.
    if (Profile* profile = Profile::Instance()) profile->SetKeyAmount(KEYS_PER_VISIT);
    openCount = 0;
    // The index counts the openings that come before the best prize: with 4, the fifth accepted
    // tap gets it, on whichever chest it lands.
    bestPrizeIndex = engine::Random::Range(BEST_PRIZE_FIRST, BEST_PRIZE_LAST + 1);
    DrawBestPrize();
    RefreshButton();
}

void ChestRoom::DrawBestPrize() {
    const AssetManager* assets = AssetManager::Instance();
    rewardSkin = assets ? assets->RandomRewardSkin() : PlayerSkin::Default;
    const SkinModel* model = assets ? assets->GetSkinModel(rewardSkin) : nullptr;
    // A skin prize needs both a non-default skin and its model; failing either, the best prize is
    // gems.
    if (rewardSkin != PlayerSkin::Default && model) {
        // Two copies are made: the mini one goes into the chest that reveals the prize, the other
        // stands on display in bestPrizeWraper from the start.
        SkinModel* mini = CopyOnInterface(*model, GetGameObject());
        itemPreviewMini = mini;
        itemPreview = bestPrizeWraper ? CopyOnInterface(*model, bestPrizeWraper.Get()) : nullptr;
        // Out of sight until the chest that reveals it takes it in.
        if (mini) mini->GetGameObject()->SetActive(false);
        // If the mini copy could not be made, IsSkinPrize is false and the prize pays
        // SKIN_PRIZE_GEMS instead of the skin.
        bestPrize = ChestItemData{SKIN_PRIZE_GEMS, rewardSkin, mini ? mini->GetGameObject() : nullptr};
        Show(gemsModel, false);
        return;
    }
    bestPrize =
        ChestItemData{engine::Random::Range(BEST_GEMS_MIN, BEST_GEMS_MAX + 1) * BEST_GEMS_UNIT, {}, {}};
    Show(gemsModel, true);
}

// Built from the same object and method as in OnEnable, so that it identifies the listener added
// there.
void ChestRoom::OnDisable() { ScreenCoins::StopListening(OnEvent::Of(this, &ChestRoom::OnCoinChange)); }

void ChestRoom::OnCoinChange(GameEvent /*Event_Type*/, engine::Component* /*Sender*/,
                             const std::any& /*Param*/) {
    if (engine::UiText* label = gemText.Get()) label->text = ScreenCoins::Text();
}

void ChestRoom::OpenChest(ChestItemView& chest) {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    if (profile->KeyAmount() <= 0) {
        Utils::Toast(NEED_MORE_KEY);
        return;
    }
    // The key is spent before the prize is shown, and the count was checked above, so it cannot
    // drop below zero here.
    profile->SetKeyAmount(engine::SaturatingAdd(profile->KeyAmount(), -1));
    ColorKeys();
    // The chest is not marked as opened: every accepted tap is a new opening, of any chest.
    const bool special = openCount == bestPrizeIndex;
    const ChestItemData prize =
        special ? bestPrize
                : ChestItemData{engine::Random::Range(GEMS_MIN, GEMS_MAX + 1) * GEMS_UNIT, {}, {}};
    // SetData has to come before Open, which picks the display from the stored prize.
    chest.SetData(prize, special);
    chest.Open();
    ClaimData(prize);
    // Raised only after the comparison with bestPrizeIndex, so the first opening counts as 0, and
    // before RefreshButton, which reads it.
    ++openCount;
    RefreshButton();
}

void ChestRoom::ClaimData(const ChestItemData& data) {
    // A skin prize unlocks the skin and returns: its gem amount is not paid as well.
    if (data.IsSkinPrize()) {
        if (Profile* profile = Profile::Instance()) profile->UnlockSkin(*data.itemId);
        return;
    }
    ScreenCoins::Add(data.gem);
}

void ChestRoom::Get3Key() {
    // Adds to the keys already held, unlike OnEnable, which overwrites them.
    if (Profile* profile = Profile::Instance())
        profile->SetKeyAmount(engine::SaturatingAdd(profile->KeyAmount(), KEYS_PER_VISIT));
    ColorKeys();
    RefreshButton();
}

void ChestRoom::RefreshButton() {
    // Keys are offered only when none are left and openings remain. The guide text fills in when
    // neither button shows: after one opening with two keys left, it stays up if closing needs
    // more openings.
    const bool offer = KeyAmount() <= 0 && openCount < MAX_OPENINGS;
    const bool canClose = openCount >= OPENINGS_BEFORE_CLOSE;
    Show(get3KeyButton, offer);
    Show(closeButton, canClose);
    Show(guideText, !canClose && !offer);
}

void ChestRoom::ColorKeys() const {
    const int held = KeyAmount();
    // Keys fill from the first slot: with 2 held, slots 0 and 1 get KEY_HELD and the rest
    // KEY_SPENT. More keys than slots simply colours them all as held.
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::UiImage* image = keys[i].Get()) image->color = int(i) < held ? KEY_HELD : KEY_SPENT;
}

void ChestRoom::Close() {
    SceneMaster* screens = SceneMaster::Instance();
    if (!screens) return;
    screens->ReloadScene(SceneID::Gameplay);
    screens->CloseScene(SceneID::ChestRoom);
}

// Lists the scene references only; the state of a visit, such as openCount and the drawn prize, is
// set afresh by OnEnable.
void ChestRoom::Fields(engine::FieldVisitor& v) {
    v("chestWraper", chestWraper);
    v("bestPrizeWraper", bestPrizeWraper);
    v("gemsModel", gemsModel);
    v("keys", keys);
    v("get3KeyButton", get3KeyButton);
    v("closeButton", closeButton);
    v("gemText", gemText);
    v("guideText", guideText);
}
