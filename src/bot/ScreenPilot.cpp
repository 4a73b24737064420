/*
 * Works the end-of-run screens by choosing at most one button to tap per frame and books what they
 * paid. Each frame goes through Drive: a tap still down is lifted first, then the last chest tap
 * is booked, then NextTap looks for a target in a fixed order of advert, result screen, reward
 * skin and chest room. The handlers remember the game object of the screen they dealt with, so a
 * screen is counted once however many frames it stays up. Bookings are made from what the screens
 * show after a tap, except for the retry, the skip and the key offer, which are counted at the
 * tap.
 */
#include "bot/ScreenPilot.h"

#include "bot/BotDriver.h"
#include "bot/PointerTaps.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/UiButton.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "screens/ChestItemView.h"
#include "screens/ChestRoom.h"
#include "screens/HomeScene.h"
#include "screens/ResultScene.h"
#include "screens/RewardSkin.h"
#include "screens/ScreenModelCamera.h"
#include "services/Ads.h"
#include "services/HouseAdvert.h"

namespace {

// The reward-skin screen's buttons, by the names its builder gives them.
constexpr const char* CLAIM_BUTTON = "Claim";
constexpr const char* SKIP_BUTTON = "Skip";
// The lost run's retry, the way on when the run earned nothing to collect.
constexpr const char* RETRY_BUTTON = "Replay";

engine::UiButton* ButtonNamed(const engine::GameObject& root, const char* name) {
    const engine::GameObject* object = root.FindChild(name);
    return object ? object->GetComponent<engine::UiButton>() : nullptr;
}

// The house advert provider, or null when adverts come from another provider. Shutdown is asked
// about first, before the instance is touched.
HouseAdvert* House() {
    if (Ads::ShuttingDown()) return nullptr;
    const Ads* ads = Ads::Instance();
    return ads ? dynamic_cast<HouseAdvert*>(ads->Provider()) : nullptr;
}

// Real time, as ADVERT_WAIT is in real seconds and the engine may step game time at another pace.
double Now() { return engine::Time::RealtimeSinceStartup(); }

} // namespace

void ScreenPilot::Attach(engine::Engine& engine) {
    BotDriver::Start(engine, [this](engine::InputState& input) { Drive(input); });
}

void ScreenPilot::Detach(engine::Engine& engine) { BotDriver::Stop(engine); }

// `previous` must read as empty, which tells the new scene's Gameplay from the one just played. A
// home screen already clicked does not count as waiting.
bool ScreenPilot::NextRunReady(const engine::Ref<Gameplay>& previous) {
    if (previous || !Gameplay::Instance) return false;
    const HomeScene* home = engine::FindObjectOfType<HomeScene>();
    if (!home || home->Clicked() || ScreenModelCamera::AdvertOnScreen()) return false;
    return !ResultScene::instance && !engine::FindObjectOfType<RewardSkin>() &&
           !engine::FindObjectOfType<ChestRoom>();
}

void ScreenPilot::Drive(engine::InputState& input) {
    // A chest tapped in frame N is lifted in N+1, which ends here, so BookChest first looks at the
    // room's count in N+2, after the click was handled.
    if (taps.Release(input)) return;
    BookChest();
    taps.Next(input, [this](engine::Vec2& at) { return NextTap(at); });
}

bool ScreenPilot::NextTap(engine::Vec2& at) {
    RewardSkin* skin = engine::FindObjectOfType<RewardSkin>();
    // With the skin screen gone its claim is over, so a later advert is not taken for the claimed
    // one.
    if (!skin) claimAsked = false;
    if (const HouseAdvert* house = House(); house && house->Showing()) {
        // The advert the claim asked for is watched to the end; any other is closed.
        if (!claimAsked) return Ready(house->CloseButton(), at);
        // The advert shows for many frames; claimPaid lets only the first of them book the skin.
        if (!claimPaid) books.unlocked.push_back(claimSkin);
        claimPaid = true;
        return false;
    }
    // A false here may also mean a result screen that is already dealt with or not ready, so the
    // screens below still get their turn.
    if (OnResult(at)) return true;
    if (skin) return OnRewardSkin(*skin, at);
    if (ChestRoom* room = engine::FindObjectOfType<ChestRoom>()) return OnChestRoom(*room, at);
    return false;
}

bool ScreenPilot::OnResult(engine::Vec2& at) {
    const ResultScene* screen = ResultScene::instance.Get();
    const engine::UiButton* collect = screen ? screen->gemButton.Get() : nullptr;
    if (!collect || collectedResult == screen->GetGameObject()) return false;
    if (!collect->GetGameObject()->ActiveSelf()) {
        // Nothing earned, nothing to collect: play the level again.
        const engine::UiButton* retry = ButtonNamed(*screen->GetGameObject(), RETRY_BUTTON);
        if (!Ready(retry, at)) return false;
        collectedResult = screen->GetGameObject();
        ++books.results;
        return true;
    }
    if (!collect->interactable) {
        // The plain collect went through: it pays the run's gems as the screen closes.
        collectedResult = screen->GetGameObject();
        // The gems are read now, while the run is still there to ask; without a Gameplay the
        // payout is booked as 0.
        books.resultGems += Gameplay::Instance ? Gameplay::Instance->EarnedGem : 0;
        ++books.results;
        return false;
    }
    return Ready(collect, at);
}

bool ScreenPilot::OnRewardSkin(RewardSkin& screen, engine::Vec2& at) {
    const engine::GameObject& root = *screen.GetGameObject();
    // Another object means a new screen: it is counted and starts with a claim of its own.
    if (skinScreen != &root) {
        skinScreen = screen.GetGameObject();
        ++books.skinScreens;
        claimAsked = claimPaid = false;
    }
    if (!claimAsked) {
        if (!Ready(ButtonNamed(root, CLAIM_BUTTON), at)) return false;
        claimAsked = true;
        // Starts the wait: claimed at 20.0, the skip is not tried before 21.0.
        claimAt = Now();
        // Kept from the moment of the tap, as NextTap books it in a later frame, when the advert
        // shows.
        claimSkin = screen.SkinInProgress();
        return true;
    }
    // Paid: the screen leaves by itself. Unpaid after a while: no advert network, so no thanks.
    if (claimPaid || Now() - claimAt < ADVERT_WAIT) return false;
    if (!Ready(ButtonNamed(root, SKIP_BUTTON), at)) return false;
    ++books.skinsSkipped;
    claimAsked = false;
    claimPaid = true;
    return true;
}

// Tries the key offer first, then a chest while there are keys, and the close button only when no
// key or no chest is left to use.
bool ScreenPilot::OnChestRoom(ChestRoom& room, engine::Vec2& at) {
    if (chestRoom != room.GetGameObject()) {
        chestRoom = room.GetGameObject();
        ++books.chestVisits;
        nextChest = 0;
        // A tap still waiting to be booked belonged to the former room.
        tappedChest.Reset();
    }
    if (Ready(room.get3KeyButton.Get(), at)) {
        ++books.keyOffers;
        return true;
    }
    const Profile* profile = Profile::Instance();
    if (profile && profile->KeyAmount() > 0 && !room.chests.empty()) {
        // The index wraps round: with 9 chests, the tenth tap goes to chest 0. It moves on only
        // with a tap, so a chest that is not ready yet is asked again next frame.
        ChestItemView* chest = room.chests[nextChest % room.chests.size()].Get();
        if (!chest || !Ready(chest->GetComponent<engine::UiButton>(), at)) return false;
        tappedChest = chest;
        // What BookChest compares with: 4 before the tap and 5 after it means the chest opened.
        openCountBefore = room.openCount;
        ++nextChest;
        return true;
    }
    return Ready(room.closeButton.Get(), at);
}

void ScreenPilot::BookChest() {
    const ChestItemView* chest = tappedChest.Get();
    const ChestRoom* room = engine::FindObjectOfType<ChestRoom>();
    // Cleared before the checks, so each tap is judged once, whether or not it opened anything.
    tappedChest.Reset();
    // The tap was answered in the frame it came up; a room that did not count it opened nothing.
    if (!chest || !room || room->openCount == openCountBefore) return;
    ++books.chestsOpened;
    // The item id is read only for a skin prize; other prizes count as gems.
    if (chest->data.IsSkinPrize())
        books.unlocked.push_back(*chest->data.itemId);
    else
        books.chestGems += chest->data.gem;
}

bool ScreenPilot::Ready(const engine::UiButton* button, engine::Vec2& at) {
    return PointerTaps::Ready(button, at);
}
