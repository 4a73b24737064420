// The character selection: buying for 1000 cash, locks and marks, the selection remembered
// across launches and shown by carSprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/Character_Selection.h"
#include "menu/carSprite.h"
#include "platform/core/Settings.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSpriteRenderer.h"
#include "platform/ui/UiText.h"

namespace menu_test {
namespace {

using engine::Settings;

// Drives the character screen through its public calls for buying, selecting and playing, and
// checks the result in the visible panels, the cash texts and the stored settings. The fixture
// wires the component to nine displays, nine locks and nine marks, so an index from 0 to 8 means
// the same character in the three lists. Tests put cash into Settings before building the screen.
// After a relaunch they build it again, and the choice has to come back from what Settings kept.
class CharacterSelectionTest : public MenuFixture {
protected:
    Character_Selection& Build() {
        engine::GameObject* panel = Panel("Characters");
        selection = panel->AddComponent<Character_Selection>();
        // A test may build twice, and leftovers from the first screen would shift the indexes of
        // the new one.
        displays.clear();
        locks.clear();
        marks.clear();
        // Displays and marks start hidden and locks start shown, so a visible display or a missing
        // lock is the component's doing.
        for (int n = 0; n < 9; ++n) {
            displays.push_back(Panel("Display", false, panel));
            locks.push_back(Panel("Lock", true, panel));
            marks.push_back(Panel("Mark", false, panel));
            selection->Ch[size_t(n)] = displays.back();
            selection->Disable_Character[size_t(n)] = locks.back();
            selection->Selected_Character[size_t(n)] = marks.back();
        }
        selection->NO_Money = noMoney = Panel("NoMoney");
        selection->T_Cash_Text_CH = cashHere = Make("Cash")->AddComponent<engine::UiText>();
        selection->T_Cash_Text_Menu = cashMenu = Make("CashMenu")->AddComponent<engine::UiText>();
        selection->T_Cash_Text_Low_Cash = cashLow = Make("CashLow")->AddComponent<engine::UiText>();
        selection->loadings = loading = Panel("Loading");
        // The panel is switched on after the fields are set, and the step then lets the component
        // run with everything in place.
        panel->SetActive(true);
        Step();
        return *selection;
    }
    // Returns the indexes of the visible objects, so one comparison checks both those that must
    // show and those that must not.
    std::vector<int> ShownOf(const std::vector<engine::GameObject*>& objects) const {
        std::vector<int> shown;
        for (size_t n = 0; n < objects.size(); ++n)
            if (Shown(objects[n])) shown.push_back(int(n));
        return shown;
    }

    Character_Selection* selection = nullptr;
    std::vector<engine::GameObject*> displays, locks, marks;
    engine::GameObject *noMoney = nullptr, *loading = nullptr;
    engine::UiText *cashHere = nullptr, *cashMenu = nullptr, *cashLow = nullptr;
};

TEST_F(CharacterSelectionTest, AFreshInstallShowsTheFirstCharacterSelectedAndUnlocked) {
    Build();
    EXPECT_EQ(ShownOf(displays), std::vector<int>{0});
    EXPECT_EQ(ShownOf(marks), std::vector<int>{0});
    EXPECT_EQ(ShownOf(locks), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(cashHere->text, "0");
    EXPECT_EQ(Settings::GetInt("Character_Buy"), 2);
    EXPECT_TRUE(Settings::HasKey("Character_Index"));
}

// The price test is strict: 1000 is refused and stays 1000, while 1001 buys the character and
// leaves 1.
TEST_F(CharacterSelectionTest, ACharacterCostsMoreThanExactlyAThousand) {
    Settings::SetInt("TotalCash", 1000);
    Build();
    selection->Buy("3");
    EXPECT_TRUE(Shown(noMoney));
    EXPECT_TRUE(Shown(locks[3]));
    EXPECT_EQ(Settings::GetInt("TotalCash"), 1000);
    EXPECT_FALSE(Settings::HasKey("Disable_CH_3"));

    // Hidden by hand, so that the check after the second Buy shows whether that call raised it
    // again.
    noMoney->SetActive(false);
    Settings::SetInt("TotalCash", 1001);
    // The cash was changed behind the component's back, and a step passes before the text is
    // expected to show it.
    Step();
    EXPECT_EQ(cashLow->text, "1001");
    selection->Buy("3");
    EXPECT_FALSE(Shown(noMoney));
    EXPECT_FALSE(Shown(locks[3]));
    EXPECT_EQ(Settings::GetInt("TotalCash"), 1);
    EXPECT_EQ(Settings::GetInt("Disable_CH_3"), 3);
    EXPECT_EQ(cashHere->text, "1");
    Step();
    EXPECT_EQ(cashMenu->text, "1");
}

// Buy does not depend on whether the character is already unlocked: 2500 less twice 1000 leaves
// 500, and the stored key stays at 3.
TEST_F(CharacterSelectionTest, BuyingTheSameCharacterTwiceCostsTwice) {
    Settings::SetInt("TotalCash", 2500);
    Build();
    selection->Buy("3");
    selection->Buy("3");
    EXPECT_EQ(Settings::GetInt("TotalCash"), 500);
    EXPECT_EQ(Settings::GetInt("Disable_CH_3"), 3);
}

TEST_F(CharacterSelectionTest, ASelectionIsRememberedAcrossLaunchesAndShownAsItsSprite) {
    Settings::SetInt("TotalCash", 1500);
    Build();
    selection->Buy("5");
    selection->Select_Char("5");
    EXPECT_EQ(ShownOf(displays), std::vector<int>{5});
    EXPECT_EQ(ShownOf(marks), std::vector<int>{5});
    EXPECT_EQ(Settings::GetInt("Index"), 5);
    // A name that is no character keeps the selection.
    selection->Select_Char("12");
    EXPECT_EQ(Settings::GetInt("Index"), 5);
    EXPECT_EQ(ShownOf(marks), std::vector<int>{5});

    Relaunch();
    Build();
    EXPECT_EQ(ShownOf(displays), std::vector<int>{5});
    EXPECT_EQ(ShownOf(marks), std::vector<int>{5});
    // The purchase has to survive as well as the selection: lock 5 stays open while lock 3, never
    // paid for, is back in place.
    EXPECT_FALSE(Shown(locks[5]));
    EXPECT_TRUE(Shown(locks[3]));

    engine::GameObject* picture = Make("Picture");
    auto* renderer = picture->AddComponent<engine::UiSpriteRenderer>();
    auto* shows = picture->AddComponent<carSprite>();
    // Each sprite is 4 by 4 pixels at four bytes a pixel, hence 64 bytes, and is filled with its
    // own number.
    for (int n = 0; n < 9; ++n)
        shows->sprites.push_back(
            engine::Sprite::Create("c" + std::to_string(n), 4, 4, std::vector<uint8_t>(64, uint8_t(n))));
    Step();
    EXPECT_EQ(shows->index, 5);
    EXPECT_EQ(renderer->sprite, shows->sprites[5]);
}

TEST_F(CharacterSelectionTest, PlayLeavesForTheGameAfterTwoRealSeconds) {
    Build();
    selection->play_GamePlay();
    EXPECT_TRUE(Shown(loading));
    // The two checks straddle the wait: nothing is loaded at 1.9 seconds, and one load has
    // happened at 2.1.
    RunSeconds(1.9f);
    EXPECT_EQ(Loads("MenuLevel"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Loads("MenuLevel"), 1);
}

} // namespace
} // namespace menu_test
