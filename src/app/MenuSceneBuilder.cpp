/*
 * Puts the menu scene together: a sky with its camera, and one canvas that carries MenuManager and
 * its panels and dialogs. Each builder makes one screen, hides it and stores it in a field of
 * MenuManager, or returns it; clicks then move between screens through those fields. The order in
 * Build matters where a builder reads an object at once: the name entry comes before the main
 * menu, and the main menu before the settings and the character selection. Screens built later are
 * looked up at the click instead. No screen is switched on during Build.
 */
#include "app/MenuSceneBuilder.h"

#include <functional>
#include <string>

#include "app/GameScene.h"
#include "app/MenuWidgets.h"
#include "app/ScreenWidgets.h"
#include "art/core/UiPalette.h"
#include "menu/MenuManager.h"
#include "menu/MenuStore.h"
#include "menu/NameBadge.h"
#include "menu/SceneManagment.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"
#include "services/Andriod_Sharing.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

constexpr float MUSIC_VOLUME = 0.6f;
// Measured from the upper right corner, so it points left and down; the name button uses the upper
// left corner with the same margins.
constexpr Vec2 CASH_AT{-36.0f, -60.0f};
constexpr Vec2 NAME_AT{36.0f, -60.0f};
constexpr Vec2 NAME_SIZE{420.0f, 100.0f};
constexpr float TITLE_Y = 620.0f;
constexpr Vec2 CHARACTER_AT{0.0f, 60.0f};
// The picture spans y from -260 to 380, between the title, which starts at 500, and PLAY, whose
// top is at -340.
constexpr float CHARACTER_SIZE = 640.0f;
constexpr Vec2 PLAY_AT{0.0f, -430.0f};
constexpr Vec2 PLAY_SIZE{620.0f, 180.0f};
constexpr Vec2 LEVELS_AT{0.0f, -630.0f};
// The column below the picture: PLAY ends at -520, LEVELS runs from -565 to -695 and the round
// buttons from -735 to -885, above the bottom edge at -960.
constexpr Vec2 LEVELS_SIZE{460.0f, 130.0f};
constexpr float ROUND_Y = -810.0f;
constexpr float ROUND_SIZE = 150.0f;
// Between centres, not edges: buttons of 150 leave 60 units free between them.
constexpr float ROUND_GAP = 210.0f;
// Dialogs: card widths and the pill buttons on them.
constexpr float CARD_WIDTH = 880.0f;
constexpr Vec2 CARD_BUTTON{600.0f, 130.0f};
// Two of these at x = -190 and 190 leave 40 units between them and end at 360, inside the card's
// half width of 440.
constexpr Vec2 HALF_BUTTON{340.0f, 130.0f};
constexpr float TEXT_SIZE = 46.0f;

// The menu's operations, bound by reference so that a button outliving nothing runs nothing.
struct Menu {
    engine::Ref<MenuManager> menu;
    // Lets a builder write menu(&MenuManager::Play_Btn) and get a click handler for that
    // operation.
    std::function<void()> operator()(void (MenuManager::*op)()) const { return MenuWidgets::Bind(menu, op); }
    // Hides `from` and shows `to` with one click step.
    std::function<void()> Switch(GameObject* from, GameObject* to) const {
        // Both objects are taken at build time, so they must exist when Switch is called; for a
        // screen built later, write a handler that reads the menu's field at the click.
        return [m = menu, from = engine::Ref<GameObject>(from), to = engine::Ref<GameObject>(to)] {
            MenuManager* target = m.Get();
            // With the menu gone nothing is switched, so the screen in view is not hidden without
            // another taking its place.
            if (!target) return;
            target->SetFalse(from.Get());
            if (GameObject* t = to.Get()) t->SetActive(true);
        };
    }
};

// The name entry is passed in ready made because the name button's handler takes hold of it here.
void BuildMainMenu(GameObject* canvas, MenuManager& manager, GameObject* nameEntry) {
    const Menu menu{&manager};
    GameObject* panel = MenuWidgets::Panel("MainMenu", canvas);
    // Stored at once, since the settings and the character selection read this field while they
    // are being built.
    manager.MainMenu_Pannel = panel;
    // The menu's cash counter is the character selection's "menu" label.
    MenuWidgets::CashCounter(panel, CASH_AT, {1.0f, 1.0f})->GetGameObject()->SetName("MenuCash");

    // The caption is left empty because NameBadge is given the button's text as its label.
    engine::UiButton* name = UiFactory::CreateButton("NameButton", panel, "", UiPalette::HUD_PANEL, NAME_AT,
                                                     NAME_SIZE, menu.Switch(panel, nameEntry), {0.0f, 1.0f});
    name->sharedClick = false;
    auto* badge = name->GetGameObject()->AddComponent<NameBadge>();
    // This relies on CreateButton making a text even for an empty caption: the next line uses the
    // label without a check.
    badge->label = name->GetGameObject()->GetComponentInChildren<engine::UiText>(true);
    badge->label->bold = true;

    engine::UiText* title =
        ScreenWidgets::Label("Title", panel, "BABY RUN", 190.0f, {0.0f, TITLE_Y}, {800.0f, 240.0f});
    title->outlineWidth = 8.0f;
    MenuWidgets::CharacterPicture("Character", panel, CHARACTER_AT, CHARACTER_SIZE, true);

    MenuWidgets::Button("PlayButton", panel, "PLAY", ScreenAction::Collect, PLAY_AT, PLAY_SIZE,
                        menu(&MenuManager::Play_Btn));
    // Switch would not do here: BuildMode has not run yet and Mode_Pan is still empty, so the
    // handler reads it at the click.
    MenuWidgets::Button("LevelsButton", panel, "LEVELS", ScreenAction::Choose, LEVELS_AT, LEVELS_SIZE,
                        [m = menu.menu, panel = engine::Ref<GameObject>(panel)] {
                            MenuManager* target = m.Get();
                            if (!target) return;
                            target->SetTrue(target->Mode_Pan.Get());
                            if (GameObject* p = panel.Get()) p->SetActive(false);
                        });
    // The round buttons along the bottom: settings, share, shop, leave.
    const auto round = [](int i) { return Vec2{(float(i) - 1.5f) * ROUND_GAP, ROUND_Y}; };
    MenuWidgets::RoundButton("SettingsButton", panel, "gear", ScreenAction::Choose, round(0), ROUND_SIZE,
                             menu(&MenuManager::Setting_Btn));
    MenuWidgets::RoundButton("ShareButton", panel, "share", ScreenAction::Choose, round(1), ROUND_SIZE,
                             menu(&MenuManager::Share_Btn));
    MenuWidgets::RoundButton("ShopButton", panel, "cart", ScreenAction::Choose, round(2), ROUND_SIZE,
                             menu(&MenuManager::Shop_Btn));
    MenuWidgets::RoundButton("ExitButton", panel, "home", ScreenAction::Skip, round(3), ROUND_SIZE,
                             menu(&MenuManager::ExitButton));
}

// One row of the settings: a label and the two buttons of a mute pair at one place.
void MuteRow(GameObject* card, const char* label, float y, const char* playingIcon, const char* mutedIcon,
             std::function<void()> mute, std::function<void()> unmute, engine::Ref<GameObject>& whilePlaying,
             engine::Ref<GameObject>& whileMuted) {
    // The label serves as the object's name and as its visible text.
    engine::UiText* text = ScreenWidgets::CardText(label, card, label, 64.0f, {-130.0f, y}, {480.0f, 120.0f});
    text->wrap = false;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleLeft;
    // The two buttons share one position and neither is hidden here. The handles written through
    // the reference parameters are what the menu needs to show one of them at a time.
    whilePlaying = MenuWidgets::RoundButton("Playing", card, playingIcon, ScreenAction::Collect, {270.0f, y},
                                            140.0f, std::move(mute))
                       ->GetGameObject();
    whileMuted = MenuWidgets::RoundButton("Muted", card, mutedIcon, ScreenAction::Skip, {270.0f, y}, 140.0f,
                                          std::move(unmute))
                     ->GetGameObject();
}

// Has to run after BuildMainMenu, because the BACK button takes the main menu panel as it is now.
void BuildSettings(GameObject* canvas, MenuManager& manager) {
    const Menu menu{&manager};
    GameObject* card = ScreenWidgets::Dialog("Settings", canvas, "SETTINGS", {CARD_WIDTH, 1150.0f});
    GameObject* dialog = card->Parent();
    dialog->SetActive(false);
    // The menu gets the whole dialog, the card's parent, so hiding it hides everything around the
    // card too.
    manager.Sett_panel = dialog;
    // Each mute button is the one shown while it can act: the music button mutes the music
    // (Music_OFF), its muted twin brings it back (Music_On); the same for the clicks.
    MuteRow(card, "MUSIC", 340.0f, "music", "music_off", menu(&MenuManager::Music_OFF),
            menu(&MenuManager::Music_On), manager.musicOffButton, manager.musicOnButton);
    // The pairs are named in opposite ways: the button shown while the music plays is
    // musicOffButton with Music_OFF, but the one shown while the clicks play is soundOnButton with
    // Sound_On. Swapping them to match the music row would reverse this row.
    MuteRow(card, "SOUNDS", 170.0f, "speaker_on", "speaker_off", menu(&MenuManager::Sound_On),
            menu(&MenuManager::Sound_OFF), manager.soundOnButton, manager.soundOffButton);
    // The three wide buttons stand 160 apart and are 130 high, which leaves 30 between them; BACK
    // is lower and ends at -535, 40 above the card's edge at -575.
    MenuWidgets::Button("RateButton", card, "RATE US", ScreenAction::Choose, {0.0f, -20.0f}, CARD_BUTTON,
                        menu(&MenuManager::RateUs_Btn));
    MenuWidgets::Button("MoreGamesButton", card, "MORE GAMES", ScreenAction::Choose, {0.0f, -180.0f},
                        CARD_BUTTON, menu(&MenuManager::MOreGames_Btn));
    MenuWidgets::Button("PrivacyButton", card, "PRIVACY POLICY", ScreenAction::Choose, {0.0f, -340.0f},
                        CARD_BUTTON, menu(&MenuManager::pp_Btn));
    // The panel is read from the field now, not at the click. Were the main menu built later, BACK
    // would close the settings and show nothing.
    MenuWidgets::Button("CloseButton", card, "BACK", ScreenAction::Skip, {0.0f, -480.0f}, {420.0f, 110.0f},
                        menu.Switch(dialog, manager.MainMenu_Pannel.Get()));
}

void BuildExit(GameObject* canvas, MenuManager& manager) {
    const Menu menu{&manager};
    GameObject* card = ScreenWidgets::Dialog("Exit", canvas, "LEAVE THE MENU?", {CARD_WIDTH, 640.0f});
    // Every dialog of this scene is hidden as soon as it is made, through the card's parent.
    card->Parent()->SetActive(false);
    manager.Exit_Pan = card->Parent();
    ScreenWidgets::CardText("Text", card,
                            "Back to the game's home screen? Your cash and characters stay here.", TEXT_SIZE,
                            {0.0f, 50.0f}, {760.0f, 200.0f});
    // YES and NO only call the menu, which holds the dialog in Exit_Pan; nothing is closed by the
    // buttons themselves.
    MenuWidgets::Button("YesButton", card, "YES", ScreenAction::Collect, {-190.0f, -170.0f}, HALF_BUTTON,
                        menu(&MenuManager::ExitYes_Btn));
    MenuWidgets::Button("NoButton", card, "NO", ScreenAction::Skip, {190.0f, -170.0f}, HALF_BUTTON,
                        menu(&MenuManager::ExitNO_Btn));
}

void BuildMode(GameObject* canvas, MenuManager& manager) {
    const Menu menu{&manager};
    GameObject* card = ScreenWidgets::Dialog("Mode", canvas, "PLAY MODE", {CARD_WIDTH, 760.0f});
    card->Parent()->SetActive(false);
    // The LEVELS button of the main menu finds the dialog through this field, so it must be filled
    // before the first click but not before that button is made.
    manager.Mode_Pan = card->Parent();
    ScreenWidgets::CardText("Text", card, "Play any level you have reached, as often as you like.", TEXT_SIZE,
                            {0.0f, 125.0f}, {760.0f, 200.0f});
    MenuWidgets::Button("LevelsModeButton", card, "LEVELS", ScreenAction::Collect, {0.0f, -60.0f},
                        CARD_BUTTON, menu(&MenuManager::Mode_Levels));
    MenuWidgets::Button("BackButton", card, "BACK", ScreenAction::Skip, {0.0f, -240.0f}, {420.0f, 110.0f},
                        menu(&MenuManager::BackMode_Menu));
}

void BuildShop(GameObject* canvas, MenuManager& manager) {
    const Menu menu{&manager};
    GameObject* card = ScreenWidgets::Dialog("Shop", canvas, "SHOP", {CARD_WIDTH, 960.0f});
    card->Parent()->SetActive(false);
    manager.Shop_Pan = card->Parent();
    UiFactory::CreateIcon("Coin", card, "cash", {0.0f, 240.0f}, {130.0f, 130.0f})->raycastTarget = false;
    // The amounts are plain words in this text, so a change of the rewards or the price has to be
    // repeated here.
    ScreenWidgets::CardText("Text", card,
                            "Every level you complete pays cash: 40, 50, 70 and 100 in turn. A new character "
                            "costs 1000.",
                            TEXT_SIZE, {0.0f, 40.0f}, {760.0f, 220.0f});
    // The character selection is built after the shop, so its panel is looked up at the click.
    MenuWidgets::Button("CharactersButton", card, "CHARACTERS", ScreenAction::Collect, {0.0f, -170.0f},
                        CARD_BUTTON, [m = menu.menu, dialog = engine::Ref<GameObject>(card->Parent())] {
                            MenuManager* target = m.Get();
                            if (!target) return;
                            target->SetFalse(dialog.Get());
                            // The shop is already hidden here; without a character panel only the
                            // background would be left.
                            if (GameObject* characters = target->Car_Selec_Pannel.Get())
                                characters->SetActive(true);
                        });
    MenuWidgets::Button("BackButton", card, "BACK", ScreenAction::Skip, {0.0f, -340.0f}, {420.0f, 110.0f},
                        menu(&MenuManager::BackShop_Menu));
}

void BuildPrivacy(GameObject* canvas, MenuManager& manager) {
    const Menu menu{&manager};
    GameObject* card = ScreenWidgets::Dialog("Privacy", canvas, "WELCOME!", {CARD_WIDTH, 900.0f});
    card->Parent()->SetActive(false);
    manager.Privacy_Pan = card->Parent();
    ScreenWidgets::CardText(
        "Text", card,
        "Baby Run keeps your progress on this device. Please read how we handle data in our "
        "privacy policy, then accept to play.",
        TEXT_SIZE, {0.0f, 120.0f}, {760.0f, 300.0f});
    // The same operation as the button in the settings, so the policy can be read before and after
    // accepting.
    MenuWidgets::Button("PolicyButton", card, "PRIVACY POLICY", ScreenAction::Choose, {0.0f, -110.0f},
                        CARD_BUTTON, menu(&MenuManager::pp_Btn));
    // The dialog has no BACK button: accepting is the only choice besides reading the policy.
    MenuWidgets::Button("AcceptButton", card, "ACCEPT", ScreenAction::Collect, {0.0f, -280.0f}, CARD_BUTTON,
                        menu(&MenuManager::Accept_Privacy));
}

// Returns the whole dialog rather than the card, for the name button to show. SceneManagment sits
// on that same object, and Build relies on this when it fills in the main menu later.
GameObject* BuildNameEntry(GameObject* canvas, MenuManager& manager) {
    GameObject* card = ScreenWidgets::Dialog("NameEntry", canvas, "YOUR NAME", {CARD_WIDTH, 760.0f});
    GameObject* dialog = card->Parent();
    dialog->SetActive(false);
    auto* entry = dialog->AddComponent<SceneManagment>();
    engine::UiInputField* field = UiFactory::CreateInputField("NameField", card, "Type your name", 64.0f,
                                                              {0.0f, 130.0f}, {720.0f, 130.0f});
    // Typing stops at the limit the store sets, so the field and the store agree on the longest
    // name.
    field->characterLimit = MenuStore::NAME_LIMIT;
    // The text passed in is not used; SceneManagment has the field itself in InputText.
    field->onEndEdit = [e = engine::Ref<SceneManagment>(entry)](const std::string&) {
        if (SceneManagment* s = e.Get()) s->NameInfo();
    };
    entry->InputText = field;
    engine::UiText* warning = ScreenWidgets::CardText("Warning", card, "Please type a name first.", TEXT_SIZE,
                                                      {0.0f, 10.0f}, {720.0f, 80.0f});
    warning->color = UiPalette::WARNING;
    warning->GetGameObject()->SetActive(false);
    // The object is handed over rather than the text, so the warning can be switched on and off as
    // a whole.
    entry->WarningText = warning->GetGameObject();
    // Despite its name this field holds the dialog, not the typed name.
    entry->User_Name = dialog;
    const engine::Ref<SceneManagment> e = entry;
    // OK goes through SceneManagment, while CANCEL leaves it out and only swaps the dialog for the
    // main menu.
    MenuWidgets::Button("OkButton", card, "OK", ScreenAction::Collect, {-190.0f, -170.0f}, HALF_BUTTON, [e] {
        if (SceneManagment* s = e.Get()) s->mainmenu();
    });
    // The main menu does not exist yet when this handler is made, so its panel is looked up at the
    // click.
    MenuWidgets::Button("CancelButton", card, "CANCEL", ScreenAction::Skip, {190.0f, -170.0f}, HALF_BUTTON,
                        [m = engine::Ref<MenuManager>(&manager), dialog = engine::Ref<GameObject>(dialog)] {
                            MenuManager* target = m.Get();
                            if (!target) return;
                            target->SetFalse(dialog.Get());
                            if (GameObject* main = target->MainMenu_Pannel.Get()) main->SetActive(true);
                        });
    return dialog;
}

} // namespace

void MenuSceneBuilder::Build(engine::Scene& /*scene*/) {
    MenuWidgets::MenuSky();
    // Everything below hangs on this one canvas, so all panels share its sort order.
    GameObject* canvas = UiFactory::CreateCanvas("MenuCanvas", MenuWidgets::SORT_ORDER)->GetGameObject();
    // Made first, so these shapes lie behind the panels; they are what moves behind a dialog that
    // is shown without a panel.
    MenuWidgets::FloatingShapes(canvas);
    // The builders write their panels into the manager's fields, so it comes before all of them.
    auto* manager = canvas->AddComponent<MenuManager>();
    manager->sound = MenuWidgets::ClickSource(canvas);
    manager->Music = MenuWidgets::MusicSource(canvas, MUSIC_VOLUME);
    manager->sharing = canvas->AddComponent<Andriod_Sharing>();

    // The main menu's name badge opens the name entry; dialogs return to the main menu when
    // closed, so they look it up then.
    GameObject* nameEntry = BuildNameEntry(canvas, *manager);
    BuildMainMenu(canvas, *manager, nameEntry);
    // Closes the circle between the two: the main menu needed the name entry to be built first,
    // and the name entry needs the main menu to go back to.
    nameEntry->GetComponent<SceneManagment>()->MainMenu = manager->MainMenu_Pannel;
    BuildSettings(canvas, *manager);
    BuildShop(canvas, *manager);
    BuildMode(canvas, *manager);
    // The count comes from the game's own scene, so the list grows with the designed levels.
    MenuListsBuilder::LevelSelection(canvas, *manager, GameScene::DesignedLevelCount());
    // Needs the finished main menu, because it searches that panel for the cash label.
    MenuListsBuilder::CharacterSelection(canvas, *manager);
    BuildExit(canvas, *manager);
    BuildPrivacy(canvas, *manager);
    // The menu's own loading panel; the two lists have each made one for themselves.
    manager->Loading_pnl = MenuWidgets::LoadingPanel(canvas);
}
