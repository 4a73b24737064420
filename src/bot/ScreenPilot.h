#pragma once
// The bot's hand on the end-of-run screens, through the real pointer: on the result screen it
// collects plainly once the collect button has popped in, on the reward-skin screen it claims
// the skin (skipping it when no advert comes to pay for it), in the chest room it opens chests
// while keys last, takes the three-more-keys offer whenever it shows and then leaves. A house
// advert it asked for is watched to the end; any other is closed.
//
// It keeps books of what the screens paid, so that a series can check the profile against
// them.

#include <cstdint>
#include <vector>

#include "bot/PointerTaps.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "profile/PlayerSkin.h"

class ChestItemView;
class ChestRoom;
class Gameplay;
class RewardSkin;
namespace engine {
class Engine;
class GameObject;
class InputState;
class UiButton;
} // namespace engine

class ScreenPilot {
public:
    // Real seconds a claim waits for its advert before the pilot takes the skip instead.
    static constexpr double ADVERT_WAIT = 1.0;

    // What the screens paid while the pilot was at them.
    struct Ledger {
        int64_t resultGems = 0;           // result-screen payouts: the runs' earned gems
        int64_t chestGems = 0;            // gem prizes of the chests
        std::vector<PlayerSkin> unlocked; // skins claimed or won, in unlock order
        int results = 0;                  // result screens collected
        int skinScreens = 0;              // reward-skin screens seen
        int skinsSkipped = 0;             // of those, the ones left without the skin
        int chestVisits = 0;
        int chestsOpened = 0;
        int keyOffers = 0; // three-more-keys offers taken
    };

    // Decides this frame's pointer and writes it into `input`.
    void Drive(engine::InputState& input);
    // Drives the engine's input from now on (the input step of the headless backend, otherwise
    // a frame component that survives scene loads). The pilot must outlive it.
    void Attach(engine::Engine& engine);
    // Stops driving the engine's input.
    static void Detach(engine::Engine& engine);

    // Whether the screens are done with the run that `previous` played: a fresh game scene is
    // up with its home screen waiting, and no advert covers it.
    static bool NextRunReady(const engine::Ref<Gameplay>& previous);

    const Ledger& Books() const { return books; }

private:
    // Where to tap this frame, if anywhere.
    bool NextTap(engine::Vec2& at);
    bool OnResult(engine::Vec2& at);
    bool OnRewardSkin(RewardSkin& screen, engine::Vec2& at);
    bool OnChestRoom(ChestRoom& room, engine::Vec2& at);
    // Books the prize of the chest tapped last, once the room has opened it.
    void BookChest();
    // The centre of a button that can be pressed now, fully popped in.
    static bool Ready(const engine::UiButton* button, engine::Vec2& at);

    PointerTaps taps;

    Ledger books;
    // Screens already handled, by the object that carries them
    engine::Ref<engine::GameObject> collectedResult;
    engine::Ref<engine::GameObject> skinScreen;
    engine::Ref<engine::GameObject> chestRoom;
    // The reward-skin screen's claim: asked at this real time, for this skin
    bool claimAsked = false;
    bool claimPaid = false;
    double claimAt = 0.0;
    PlayerSkin claimSkin = PlayerSkin::Default;
    // The chest tapped last, and the room's count of openings before the tap
    engine::Ref<ChestItemView> tappedChest;
    int openCountBefore = 0;
    size_t nextChest = 0;
};
