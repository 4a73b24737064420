/*
 * Builds the menu's two lists, levels and characters, as panels that start hidden on the shared
 * canvas. Each builder adds a component, LevelManager or Character_Selection, lays out a grid of
 * cells and hands the locks, marks, pictures and labels to that component by index, so the
 * component can switch them later. Clicks do no work here: they pass a level number or a
 * character's index on to the component, or call MenuManager. Handlers keep engine::Ref handles
 * and check them at the click. CharacterSelection looks inside the main menu panel while it
 * builds, so that panel has to exist first.
 */
#include <string>

#include "app/MenuSceneBuilder.h"
#include "app/MenuWidgets.h"
#include "app/ScreenWidgets.h"
#include "art/baby/ArtCharacters.h"
#include "art/core/UiPalette.h"
#include "menu/Character_Selection.h"
#include "menu/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSpriteRenderer.h"
#include "platform/ui/UiText.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

// Level selection: a grid of square buttons, five to a row, from below the title down.
constexpr int LEVEL_COLUMNS = 5;
// Five cells and four gaps make 5 * 160 + 4 * 24 = 896 units, which leaves 92 on either side of
// the 1080 width.
constexpr float LEVEL_CELL = 160.0f;
constexpr float LEVEL_GAP = 24.0f;
// The upper edge of the first row, not its centre: that row is centred at 530 - 80 = 450.
constexpr float LEVEL_TOP = 530.0f;
constexpr float CORNER = 36.0f;

// Character selection: the big display of the selected character (its picture brings its own
// shadow), the grid of nine, and the two ways on.
constexpr Vec2 DISPLAY_AT{0.0f, 360.0f};
constexpr float DISPLAY_SIZE = 440.0f;
constexpr int CHARACTER_COLUMNS = 3;
constexpr float CELL = 220.0f;
constexpr float CELL_GAP = 26.0f;
// Three rows take 3 * 220 + 2 * 26 = 712 units, so the grid ends at -642, above the two buttons
// whose tops are at -750. The display above it ends at 360 - 220 = 140.
constexpr float GRID_TOP = 70.0f;
constexpr float MARK_WIDTH = 12.0f;
constexpr Vec2 PRICE_SIZE{190.0f, 64.0f};
constexpr Vec2 LEVELS_AT{-230.0f, -820.0f};
constexpr Vec2 PLAY_AT{230.0f, -820.0f};
constexpr Vec2 WAY_ON{400.0f, 140.0f};

// A plain rounded square button (no pill, no shadow of a pill).
engine::UiButton* Square(const std::string& name, GameObject* parent, Rgba color, Vec2 at, float size,
                         std::function<void()> onClick) {
    // The factory makes its usual button with an empty caption; the shape and corners are then
    // changed on its image, which has to sit on the button's own object.
    engine::UiButton* button =
        UiFactory::CreateButton(name, parent, "", color, at, {size, size}, std::move(onClick));
    auto* face = button->GetGameObject()->GetComponent<engine::UiImage>();
    face->shape = engine::UiShape::RoundedRectangle;
    face->cornerRadius = CORNER;
    // Switched off as on the buttons of MenuWidgets; the menu has a click source of its own.
    button->sharedClick = false;
    return button;
}

// Centre of cell i of a grid of `columns` cells of `cell` units with `gap` between them.
Vec2 CellAt(int i, int columns, float cell, float gap, float top) {
    // Cells fill row by row, centred on x = 0. Cell 7 of the level grid is column 2, row 1: x =
    // -448 + 80 + 2 * 184 = 0 and y = 530 - 80 - 184 = 266.
    const int column = i % columns, row = i / columns;
    const float width = float(columns) * cell + float(columns - 1) * gap;
    return {-width * 0.5f + cell * 0.5f + float(column) * (cell + gap),
            top - cell * 0.5f - float(row) * (cell + gap)};
}

// A green frame around a cell and a tick at its corner: the selection mark, drawn over it.
GameObject* SelectionMark(GameObject* cell) {
    // The mark is a child of the cell, so one SetActive shows or hides the frame and the tick
    // together.
    GameObject* mark = UiFactory::CreateStretched("Mark", cell)->GetGameObject();
    // The bars are centred on the cell's edges at 110 units and reach 6 further out. Their length
    // of 232 ends at 116 both ways, which closes the corners.
    const float half = CELL * 0.5f;
    const struct {
        Vec2 at, size;
    } bars[] = {{{0.0f, half}, {CELL + MARK_WIDTH, MARK_WIDTH}},
                {{0.0f, -half}, {CELL + MARK_WIDTH, MARK_WIDTH}},
                {{-half, 0.0f}, {MARK_WIDTH, CELL + MARK_WIDTH}},
                {{half, 0.0f}, {MARK_WIDTH, CELL + MARK_WIDTH}}};
    // The frame and the tick let taps through, so a marked cell can still be pressed.
    for (const auto& bar : bars)
        UiFactory::CreateImage("Frame", mark, engine::UiShape::Pill, UiPalette::SELECTION_MARK, bar.at,
                               bar.size)
            ->raycastTarget = false;
    UiFactory::CreateIcon("Tick", mark, "check", {half - 12.0f, half - 12.0f}, {84.0f, 84.0f})
        ->raycastTarget = false;
    mark->SetActive(false);
    return mark;
}

} // namespace

// Levels count from 1 in object names, captions and SelectLevels, while the list of locks counts
// from 0: the lock of level n is Unlock_Levels[n - 1]. A count of zero gives a panel with a title
// and a back button only.
void MenuListsBuilder::LevelSelection(GameObject* canvas, MenuManager& menu, int levelCount) {
    GameObject* panel = MenuWidgets::Panel("LevelSelection", canvas);
    menu.lvlSelectPannel = panel;
    auto* selection = panel->AddComponent<LevelManager>();
    selection->levelCount = levelCount;
    MenuWidgets::Title(panel, "LEVELS");
    MenuWidgets::BackButton(panel, [m = engine::Ref<MenuManager>(&menu)] {
        if (MenuManager* target = m.Get()) target->BackLevel_Mode();
    });
    const engine::Ref<LevelManager> owner = selection;
    for (int n = 1; n <= levelCount; ++n) {
        // The grid counts from 0, hence n - 1: level 6 is cell 5 and starts the second row.
        const Vec2 at = CellAt(n - 1, LEVEL_COLUMNS, LEVEL_CELL, LEVEL_GAP, LEVEL_TOP);
        engine::UiButton* button =
            Square("Level" + std::to_string(n), panel, UiPalette::LEVEL_BUTTON, at, LEVEL_CELL, [owner, n] {
                if (LevelManager* s = owner.Get()) s->SelectLevels(n);
            });
        GameObject* object = button->GetGameObject();
        object->GetComponent<engine::UiImage>()->shadow = true;
        ScreenWidgets::Label("Number", object, std::to_string(n), 84.0f, {0.0f, 0.0f},
                             {LEVEL_CELL - 30.0f, 110.0f});
        // The lock takes the taps while it covers the button.
        engine::UiImage* lock =
            UiFactory::CreateImage("Lock", object, engine::UiShape::RoundedRectangle, UiPalette::LOCK_COVER,
                                   {0.0f, 0.0f}, {LEVEL_CELL, LEVEL_CELL});
        // The same corner as the button below, so that the cover hides it exactly.
        lock->cornerRadius = CORNER;
        UiFactory::CreateIcon("LockIcon", lock->GetGameObject(), "lock", {0.0f, 0.0f}, {84.0f, 84.0f})
            ->raycastTarget = false;
        // Pushed once for each level and in level order, locked or not; skipping one would shift
        // the locks of all later levels.
        selection->Unlock_Levels.push_back(lock->GetGameObject());
    }
    // A child of the canvas, so it can be shown while the level panel is hidden.
    selection->Loadings = MenuWidgets::LoadingPanel(canvas);
}

void MenuListsBuilder::CharacterSelection(GameObject* canvas, MenuManager& menu) {
    GameObject* panel = MenuWidgets::Panel("CharacterSelection", canvas);
    menu.Car_Selec_Pannel = panel;
    // On the canvas, not the panel: the menu's cash label follows the store while the panel
    // is hidden too.
    auto* selection = canvas->AddComponent<Character_Selection>();
    const engine::Ref<Character_Selection> owner = selection;
    const engine::Ref<MenuManager> manager = &menu;
    MenuWidgets::Title(panel, "CHARACTERS");
    // Inside the handler panel is a handle, not the raw pointer of the same name, so a destroyed
    // panel is noticed.
    MenuWidgets::BackButton(panel, [manager, panel = engine::Ref<GameObject>(panel)] {
        MenuManager* target = manager.Get();
        if (!target) return;
        // One panel goes through the menu and the other is switched directly, which keeps the
        // change to one click step.
        target->SetFalse(panel.Get());
        if (GameObject* main = target->MainMenu_Pannel.Get()) main->SetActive(true);
    });
    selection->T_Cash_Text_CH = MenuWidgets::CashCounter(panel, {-36.0f, -60.0f}, {1.0f, 1.0f});
    // The label is found by the name BuildMainMenu gives it. Without the main menu, or under
    // another name, the menu's cash label is not connected.
    if (GameObject* main = menu.MainMenu_Pannel.Get())
        if (GameObject* cash = main->FindChild("MenuCash"))
            selection->T_Cash_Text_Menu = cash->GetComponent<engine::UiText>();

    const auto& sprites = ArtCharacters::Sprites();
    // All displays lie on the same spot and start hidden; the selection gets them by index to show
    // the right one.
    for (int n = 0; n < ArtCharacters::COUNT; ++n) {
        GameObject* display = UiFactory::CreateRect("Display" + std::to_string(n), panel, DISPLAY_AT,
                                                    {DISPLAY_SIZE, DISPLAY_SIZE})
                                  ->GetGameObject();
        display->AddComponent<engine::UiSpriteRenderer>()->sprite = sprites[size_t(n)];
        display->SetActive(false);
        selection->Ch[size_t(n)] = display;
    }

    for (int n = 0; n < ArtCharacters::COUNT; ++n) {
        // A character is known to the selection by its index written as text, from "0" up, unlike
        // the levels, which start at 1.
        const std::string name = std::to_string(n);
        const Vec2 at = CellAt(n, CHARACTER_COLUMNS, CELL, CELL_GAP, GRID_TOP);
        engine::UiButton* cell =
            Square("Character" + name, panel, UiPalette::CHARACTER_CELL, at, CELL, [owner, name] {
                if (Character_Selection* s = owner.Get()) s->Select_Char(name);
            });
        GameObject* object = cell->GetGameObject();
        GameObject* picture =
            UiFactory::CreateRect("Picture", object, {0.0f, 0.0f}, {CELL - 20.0f, CELL - 20.0f})
                ->GetGameObject();
        picture->AddComponent<engine::UiSpriteRenderer>()->sprite = sprites[size_t(n)];
        // Made before the lock, so the cover of a locked character comes after the mark among the
        // cell's children.
        selection->Selected_Character[size_t(n)] = SelectionMark(object);

        // Locked: a cover with the lock and the price, which buys the character.
        engine::UiButton* lock =
            Square("Buy" + name, object, UiPalette::CHARACTER_LOCK, {0.0f, 0.0f}, CELL, [owner, name] {
                if (Character_Selection* s = owner.Get()) s->Buy(name);
            });
        // A moving cover would uncover a strip of the cell while it is pressed.
        lock->pressedOffset = 0.0f;
        GameObject* cover = lock->GetGameObject();
        UiFactory::CreateIcon("LockIcon", cover, "lock", {0.0f, 26.0f}, {96.0f, 96.0f})->raycastTarget =
            false;
        engine::UiImage* price = UiFactory::CreateImage("Price", cover, engine::UiShape::Pill,
                                                        UiPalette::PRICE_TAG, {0.0f, -68.0f}, PRICE_SIZE);
        price->raycastTarget = false;
        UiFactory::CreateIcon("Coin", price->GetGameObject(), "cash", {-PRICE_SIZE.x * 0.5f + 30.0f, 0.0f},
                              {56.0f, 56.0f})
            ->raycastTarget = false;
        // The price is read once, when the scene is built, and is the same on every tag.
        ScreenWidgets::Label("Amount", price->GetGameObject(), std::to_string(selection->Required_cash),
                             44.0f, {22.0f, 0.0f}, {120.0f, 56.0f});
        selection->Disable_Character[size_t(n)] = cover;
    }

    // The two ways on go to different owners: LEVELS asks the menu, PLAY asks the selection.
    MenuWidgets::Button("LevelsButton", panel, "LEVELS", ScreenAction::Choose, LEVELS_AT, WAY_ON, [manager] {
        if (MenuManager* target = manager.Get()) target->Play_Btn2();
    });
    MenuWidgets::Button("PlayButton", panel, "PLAY", ScreenAction::Collect, PLAY_AT, WAY_ON, [owner] {
        if (Character_Selection* s = owner.Get()) s->play_GamePlay();
    });

    // Not enough cash: what a character costs and what there is.
    GameObject* card = ScreenWidgets::Dialog("NoMoney", canvas, "NOT ENOUGH CASH", {880.0f, 760.0f});
    // Dialog returns the card, and its parent is the whole dialog. Hiding the card alone would
    // leave the rest on screen.
    card->Parent()->SetActive(false);
    selection->NO_Money = card->Parent();
    ScreenWidgets::CardText("Text", card, "A new character costs 1000 cash. Complete levels to earn more!",
                            46.0f, {0.0f, 130.0f}, {760.0f, 200.0f});
    // The third label for the same cash, after the panel's own and the main menu's.
    engine::UiText* have = MenuWidgets::CashCounter(card, {0.0f, -40.0f}, {0.5f, 0.5f});
    selection->T_Cash_Text_Low_Cash = have;
    // Only the dialog is closed, so the player is back at the character grid.
    MenuWidgets::Button("OkButton", card, "OK", ScreenAction::Collect, {0.0f, -220.0f}, {420.0f, 130.0f},
                        [manager, dialog = engine::Ref<GameObject>(card->Parent())] {
                            if (MenuManager* target = manager.Get()) target->SetFalse(dialog.Get());
                        });
    selection->loadings = MenuWidgets::LoadingPanel(canvas);
}
