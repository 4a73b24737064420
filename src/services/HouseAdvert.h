#pragma once
// HouseAdvert: the game's own advert network, offline. Every advert is a full-screen card for
// the game itself with a 5-second countdown and a close button, drawn over every screen.
// A rewarded card that runs to the end of its countdown reports the reward earned; one closed
// early reports it not earned. An interstitial card reports its opening to the Ads facade
// (HandleOnAdOpened), which restarts the interstitial interval.
//
// Adverts are always loaded: there is nothing to fetch. The card lives among the objects that
// survive scene loads, so it stays up while the screen that asked for it goes away; it runs on
// real time, so a paused or slowed game does not hold it.

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/TweenHandle.h"
#include "services/AdsProvider.h"

namespace engine {
class GameObject;
class UiButton;
class UiText;
} // namespace engine

class HouseAdvert : public AdsProvider {
public:
    // Seconds of real time a card runs before it closes by itself.
    static constexpr float DURATION = 5.0f;
    // Drawn above every screen and under the toast.
    static constexpr int SORT_ORDER = 900;

    HouseAdvert() = default;
    ~HouseAdvert() override;
    HouseAdvert(const HouseAdvert&) = delete;
    HouseAdvert& operator=(const HouseAdvert&) = delete;

    // Nothing to start and nothing to fetch: the cards are built on demand.
    void Initialize(const std::string& /*appId*/) override {}
    void LoadRewarded(const AdRequest& /*request*/) override {}
    void LoadInterstitial(const AdRequest& /*request*/) override {}
    bool IsRewardedLoaded() const override { return true; }
    bool IsInterstitialLoaded() const override { return true; }
    // Shows a rewarded card; `closed` hears once whether it ran to the end. A card already up
    // is replaced without a word, as the facade keeps only the newest request.
    void ShowRewarded(RewardClosed closed) override;
    // Shows an interstitial card and reports it opened; nothing while a card is up.
    void ShowInterstitial() override;

    // Whether a card is on screen.
    bool Showing() const;
    // Whole seconds left on the countdown of the card on screen (0 without one).
    int SecondsLeft() const;
    // The close button of the card on screen, or null.
    engine::UiButton* CloseButton() const;

private:
    // Builds the card and starts its countdown.
    bool Open();
    // Takes the card down; a rewarded card tells whether it was watched to the end.
    void Finish(bool watched);
    // Removes the card's objects and stops its countdown, without telling anyone.
    void TakeDown();
    // Shows the seconds left on the card.
    void Tick(float secondsLeft);

    // The card on screen
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::UiText> countdownText;
    engine::Ref<engine::UiButton> closeButton;
    engine::TweenHandle countdown;
    float secondsLeft = 0;
    // Who hears how the rewarded card on screen ended; empty for an interstitial
    RewardClosed pendingClosed;
};
