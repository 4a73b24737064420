/*
 * Puts a pause button and a card on one canvas and ties both to a single PausePanel component.
 * That component is added first, because the actions of the button and of the card all reach it
 * through one Ref. The button object and the card's parent are then stored in its fields and
 * switched off, so both start hidden.
 */
#include "app/PausePanelBuilder.h"

#include "app/ScreenWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/PausePanel.h"
#include "screens/ProfileUI.h"

using engine::GameObject;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values ---

// Over the HUD, under the home and the end-of-run screens.
constexpr int SORT_ORDER = 15;
// The button: a round one at the top left, level with the gem counter at the right.
constexpr Vec2 BUTTON_AT{36.0f, -230.0f};
constexpr float BUTTON_SIZE = 100.0f;
// The card: the gem total under its title, then the three ways on.
constexpr Vec2 CARD{760.0f, 780.0f};
constexpr Vec2 CARD_AT{0.0f, 60.0f};
constexpr float GEMS_Y = 150.0f;
constexpr Vec2 WIDE_BUTTON{460.0f, 130.0f};
// The buttons are 130 units high, so steps of 155 and 145 between them leave gaps of 25 and 15; a
// step under 130 would make them overlap.
constexpr float RESUME_Y = 0.0f;
constexpr float RESTART_Y = -155.0f;
constexpr float HOME_Y = -300.0f;

// The player's gem total on the card, kept by the profile's own gem counter.
void BuildGems(GameObject* card) {
    GameObject* row = UiFactory::CreateRect("Gems", card, {0.0f, GEMS_Y}, {420.0f, 100.0f})->GetGameObject();
    UiFactory::CreateIcon("GemIcon", row, "gem", {-130.0f, 0.0f}, {90.0f, 90.0f})->raycastTarget = false;
    engine::UiText* count =
        ScreenWidgets::CardText("GemTotal", row, "0", 70.0f, {50.0f, 0.0f}, {260.0f, 90.0f});
    count->bold = true;
    // A long total stays on one line and shrinks to the label's width.
    count->wrap = false;
    count->shrinkToFit = true;
    row->AddComponent<ProfileUI>()->coinText = count;
}

} // namespace

void PausePanelBuilder::Build() {
    GameObject* canvas = UiFactory::CreateCanvas("PauseCanvas", SORT_ORDER)->GetGameObject();
    auto* pause = canvas->AddComponent<PausePanel>();
    // The actions outlive this function, so they hold a Ref and test it on each press: once the
    // component is gone, a press does nothing.
    const engine::Ref<PausePanel> self = pause;
    engine::UiButton* button = ScreenWidgets::IconButton("PauseButton", canvas, "pause", ScreenAction::Choose,
                                                         BUTTON_AT, BUTTON_SIZE,
                                                         [self] {
                                                             if (PausePanel* p = self.Get()) p->Pause();
                                                         },
                                                         {0.0f, 1.0f});
    pause->button = button->GetGameObject();
    button->GetGameObject()->SetActive(false);

    GameObject* card = ScreenWidgets::Dialog("Paused", canvas, "PAUSED", CARD, CARD_AT);
    BuildGems(card);
    // Turns a PausePanel method into a button action. Both captures are copies, so the returned
    // function needs nothing from this scope.
    const auto action = [self](void (PausePanel::*what)()) {
        return [self, what] {
            if (PausePanel* p = self.Get()) (p->*what)();
        };
    };
    ScreenWidgets::Button("Resume", card, "RESUME", ScreenAction::Collect, {0.0f, RESUME_Y}, WIDE_BUTTON,
                          action(&PausePanel::Resume));
    ScreenWidgets::Button("Restart", card, "RESTART", ScreenAction::Choose, {0.0f, RESTART_Y}, WIDE_BUTTON,
                          action(&PausePanel::Restart));
    ScreenWidgets::Button("Home", card, "HOME", ScreenAction::Skip, {0.0f, HOME_Y}, WIDE_BUTTON,
                          action(&PausePanel::Home));
    // The card's parent is what gets shown and hidden, taking everything beneath it along; it must
    // not be the canvas, which also holds the button and the component.
    pause->panel = card->Parent();
    card->Parent()->SetActive(false);
}
