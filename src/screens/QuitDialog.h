#pragma once
// QuitDialog: Esc (or a phone's back button, which reads as Esc) asks before the game quits.
// A small card over every screen, "Quit the game?" with "Quit" and "Keep playing"; the game
// stands still (time scale 0) while it shows, and its backdrop takes every tap meant for the
// screens below. Esc again or "Keep playing" closes it and gives the game its time back;
// "Quit" quits the engine, which saves the profile. Closing the window is not asked about:
// the backend quits at once.

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiButton;
class UiText;
} // namespace engine

class QuitDialog : public engine::EngineModule {
public:
    // Above every screen, the advert card and the toast included.
    static constexpr int SORT_ORDER = 2000;
    // Seconds of real time the card takes to pop in (the game's clock stands still).
    static constexpr float POP_IN = 0.2f;

    // The dialog of the running engine; from then on Esc opens it.
    static QuitDialog& Install();

    // Module step: Esc opens or closes the dialog; keeps the game still while it shows.
    void OnFrameStep() override;

    // Shows the card and stops the game's clock; nothing when it already shows.
    void Open();
    // Hides the card and gives back the time scale the game had.
    void Close();
    bool Showing() const;

    // Parts of the card while it shows (tests press the buttons where they are drawn).
    engine::UiButton* QuitButton() const;
    engine::UiButton* KeepPlayingButton() const;
    engine::UiText* Title() const;

private:
    bool EnsureObjects();
    void PopIn();

    // The card, built on first use among the objects that survive scene loads and kept,
    // hidden, between uses.
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> cardObject;
    engine::Ref<engine::CanvasGroup> fade;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiButton> quitButton;
    engine::Ref<engine::UiButton> keepPlayingButton;

    // Whether the card was opened and not closed, and the time scale to give back then.
    bool open = false;
    float resumeTimeScale = 1.0f;
};
