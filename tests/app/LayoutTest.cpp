// Every screen of the game, laid out as a player sees it on three phone shapes: no two visible
// labels or buttons overlap, no caption spills out of its button, nothing leaves the window.
// The shapes: the common 9:16 portrait (540 x 960), a wider phone (3:5, 576 x 960) and a tall
// one (9:21, 540 x 1260).

#include <functional>
#include <string>
#include <vector>

#include "foundation/SceneMaster.h"
#include "menu/Character_Selection.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "menu/MenuManager.h"
#include "menu/MenuScenes.h"
#include "menu/SceneManagment.h"
#include "platform/core/Input.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutAudit.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "screens/ChestItemView.h"
#include "screens/ChestRoom.h"
#include "screens/HomeScene.h"
#include "screens/PausePanel.h"
#include "screens/QuitDialog.h"
#include "support/RunHarness.h"

namespace app_test {
namespace {

using testing_support::RoadLevel;

// Brings each listed screen up in each window shape and audits the layout that results. A Screen
// pairs a caption with a function that drives the LayoutTest fixture until that screen is showing;
// gtest combines the list with SHAPES and runs the EveryScreen test once per pair. The window gets
// its size first, then the screen's function runs, then the audit reads what is there, so each
// function has to end with its screen settled. Screens of the run start from Home or Playing,
// those of the front-end from Menu or MenuLevel, which store the settings they depend on before
// loading a scene.
struct WindowShape {
    const char* name;
    int width, height;
};

class LayoutTest : public testing_support::RunHarness {
public:
    // The screen states below drive the game through these.
    using RunHarness::RunSeconds;
    using RunHarness::Step;

    // A run on a plain road, set up and waiting on the home screen.
    Gameplay& Home() { return StartRun(RoadLevel(3, "", 300.0f)); }
    // The same run started by a tap, as a player starts it (the home screen goes).
    Gameplay& Playing() {
        Gameplay& game = Home();
        Tap();
        return game;
    }
    // A run that ended after `seconds` of play with `earned` gems: won or lost. The result
    // screen's buttons come in after two seconds.
    void Ended(bool won, int earned) {
        Gameplay& game = Playing();
        Step(20);
        // Set after the steps and right before the end, so anything those steps put into EarnedGem
        // is overwritten and the run ends with exactly `earned`.
        game.EarnedGem = earned;
        won ? game.Win() : game.Lose();
        // One second more than the buttons' two-second delay; a wait below two would audit the
        // result without them.
        RunSeconds(3.0f);
    }
    // Returns 1.5 seconds after asking for the scene, so a caller can look up its objects straight
    // away, as the chest screens do with Room().
    void Open(SceneID id) {
        SceneMaster::Instance()->OpenScene(id);
        RunSeconds(1.5f);
    }
    // Gives a reference, so a ChestRoom has to exist: call it after Open(SceneID::ChestRoom).
    static ChestRoom& Room() { return *engine::SceneManager::FindFirst<ChestRoom>(false); }

    // Clicks the button of that name on the home screen, as a tap does.
    static void Press(const char* name) {
        // Needs the home screen to be there, so this goes after Home() and not after Playing(),
        // whose tap makes it go. Only the home screen's own children are searched.
        engine::GameObject* home = engine::FindObjectOfType<HomeScene>()->GetGameObject();
        engine::GameObject* object = home->FindChild(name);
        // A renamed button fails the test with the missing name in the message.
        if (!object) throw std::runtime_error(std::string("no button ") + name);
        object->GetComponent<engine::UiButton>()->Click();
    }
    // The menu front-end's main menu, past the privacy notice, with a long name and a lot of
    // cash; `show` switches panels.
    void Menu(const std::function<void(MenuManager&)>& show) {
        // The settings are stored before the load, so the scene starts with them. A screen that
        // needs another value of one of these three has to change it inside `show`, since a value
        // set before Menu is overwritten here.
        engine::Settings::SetInt("PP", 10);
        engine::Settings::SetInt("TotalCash", 1234567);
        engine::Settings::SetString("Name", "Maximiliana Rose");
        engine::SceneManager::LoadScene("MenuManger");
        Step(2);
        // `show` may let time pass itself, as the character selection does; the second below comes
        // on top of that.
        show(*engine::SceneManager::FindFirst<MenuManager>(false));
        RunSeconds(1.0f);
    }
    // A level of the front-end, set up and waiting for its tap (or with the rate-us prompt
    // over it, for a counter of 2), with a lot of cash; `show` opens a panel.
    void MenuLevel(const std::function<void(Game_Manager_Qim_Games&)>& show, int rateUs = 40) {
        engine::Settings::SetInt("RateUs_Qim", rateUs);
        engine::Settings::SetInt("TotalCash", 1234567);
        engine::SceneManager::LoadScene("MenuLevel");
        Step(2);
        // `instance` is dereferenced, so the load and the two steps have to come first.
        show(*Game_Manager_Qim_Games::instance);
        RunSeconds(3.0f);
    }
};

// The name goes into both the test's name and the failure message, so it has to be unique in the
// list. `show` is called with the window already sized and must leave the screen up when it
// returns.
struct Screen {
    const char* name;
    std::function<void(LayoutTest&)> show;
};

// The screens, each in the states that change what it shows.
const std::vector<Screen>& Screens();

class EveryScreen : public LayoutTest, public ::testing::WithParamInterface<std::tuple<Screen, WindowShape>> {
protected:
    void ShowAndAudit() {
        const auto& [screen, shape] = GetParam();
        // Comes before the screen is shown, so the whole way to it, taps and waits included, runs
        // in the shape under test.
        backend->SetScreenSize(shape.width, shape.height);
        screen.show(*this);
        const std::vector<std::string> problems =
            engine::UiLayoutAudit::Problems({float(shape.width), float(shape.height)});
        // All problems are joined, one to a line, so a single failure lists everything wrong with
        // the screen in that shape.
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty())
            << screen.name << " at " << shape.width << " x " << shape.height << ":" << all;
        // A screen that never came up has nothing to overlap and would pass the first check; this
        // one catches it.
        EXPECT_FALSE(engine::UiLayoutAudit::Items().empty()) << "the screen shows something to check";
    }
};

// 30 screens in 3 shapes make 90 tests, each with a fresh fixture.
TEST_P(EveryScreen, NothingOverlapsAndNothingLeavesTheWindow) { ShowAndAudit(); }

// The list is built on the first call and kept for the whole program. Building it only stores the
// functions; no game object is touched until a test calls `show`.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> SCREENS = {
        {"home",
         [](LayoutTest& t) {
             t.Home();
             t.RunSeconds(1.0f);
         }},
        {"home with big numbers and keys",
         [](LayoutTest& t) {
             // The profile is filled before Home() sets the run up, so the home screen comes up
             // with the long numbers.
             Profile& p = *Profile::Instance();
             p.SetCoins(1234567);
             p.SetLevel(128);
             p.SetKeyAmount(2);
             t.Home();
             t.RunSeconds(1.0f);
         }},
        {"home with the sound settings open",
         [](LayoutTest& t) {
             t.Home();
             t.RunSeconds(0.5f);
             LayoutTest::Press("SettingsButton");
             t.RunSeconds(0.5f);
         }},
        {"home asking before the adverts go",
         [](LayoutTest& t) {
             t.Home();
             t.RunSeconds(0.5f);
             LayoutTest::Press("NoAds");
             t.RunSeconds(0.5f);
         }},
        {"run with the key panel up",
         [](LayoutTest& t) {
             Gameplay& game = t.Playing();
             // The keys are set once the run is going and the panel is asked for directly, so no
             // key has to be picked up on the road.
             Profile::Instance()->SetKeyAmount(2);
             game.ShowKeyAmount();
             t.RunSeconds(1.0f);
         }},
        {"result of a lost run with gems", [](LayoutTest& t) { t.Ended(false, 30); }},
        {"result of a lost run with nothing earned", [](LayoutTest& t) { t.Ended(false, 0); }},
        {"result of a won run with the skin filling",
         [](LayoutTest& t) {
             Profile::Instance()->SetLevel(5);
             t.Ended(true, 140);
         }},
        {"result of a won run with its share", [](LayoutTest& t) { t.Ended(true, 40); }},
        {"reward skin",
         [](LayoutTest& t) {
             Profile::Instance()->SetSkinProgress(1.0f);
             t.Playing();
             t.Open(SceneID::RewardSkin);
         }},
        {"chest room on entry",
         [](LayoutTest& t) {
             Profile::Instance()->SetKeyAmount(3);
             t.Playing();
             t.Open(SceneID::ChestRoom);
         }},
        {"chest room with every key spent",
         [](LayoutTest& t) {
             Profile::Instance()->SetKeyAmount(3);
             t.Playing();
             t.Open(SceneID::ChestRoom);
             // Three keys and three chests: the loop spends them all on chests 0, 1 and 2.
             for (int i = 0; i < 3; ++i) LayoutTest::Room().OpenChest(*LayoutTest::Room().chests[size_t(i)]);
             t.RunSeconds(1.5f);
         }},
        {"menu: main menu", [](LayoutTest& t) { t.Menu([](MenuManager&) {}); }},
        {"menu: settings", [](LayoutTest& t) { t.Menu([](MenuManager& m) { m.Setting_Btn(); }); }},
        {"menu: character selection",
         [](LayoutTest& t) {
             // Menu calls this function before it returns, so the captured reference to `t` is
             // still valid.
             t.Menu([&t](MenuManager& m) {
                 m.Play_Btn();
                 t.RunSeconds(3.0f);
             });
         }},
        {"menu: level selection",
         [](LayoutTest& t) {
             t.Menu([](MenuManager& m) {
                 // Mode_Levels is called directly instead of through the main menu's buttons, so
                 // the main menu is hidden by hand; otherwise its labels would be audited along
                 // with the levels.
                 m.MainMenu_Pannel->SetActive(false);
                 m.Mode_Levels();
             });
         }},
        {"menu: level selection with levels open",
         [](LayoutTest& t) {
             engine::Settings::SetInt("Level Completed", 13);
             t.Menu([](MenuManager& m) {
                 m.MainMenu_Pannel->SetActive(false);
                 m.Mode_Levels();
             });
         }},
        {"menu: mode",
         [](LayoutTest& t) {
             t.Menu([](MenuManager& m) {
                 m.MainMenu_Pannel->SetActive(false);
                 m.SetTrue(m.Mode_Pan.Get());
             });
         }},
        {"menu: exit question", [](LayoutTest& t) { t.Menu([](MenuManager& m) { m.ExitButton(); }); }},
        {"menu: name entry with its warning",
         [](LayoutTest& t) {
             t.Menu([](MenuManager& m) {
                 m.MainMenu_Pannel->SetActive(false);
                 auto* entry = engine::SceneManager::FindFirst<SceneManagment>(true);
                 entry->User_Name->SetActive(true);
                 // Menu stored a name, so the field is emptied before mainmenu() is called; the
                 // empty entry is what brings up the warning.
                 entry->InputText->SetText("");
                 entry->mainmenu();
             });
         }},
        {"menu: not enough cash",
         [](LayoutTest& t) {
             t.Menu([&t](MenuManager& m) {
                 m.Play_Btn();
                 t.RunSeconds(3.0f);
                 // Lowered only here because Menu stores 1234567 first. The step lets a frame pass
                 // with the new amount before the purchase is tried.
                 engine::Settings::SetInt("TotalCash", 999);
                 t.Step(1);
                 engine::SceneManager::FindFirst<Character_Selection>(false)->Buy("4");
             });
         }},
        {"menu: shop", [](LayoutTest& t) { t.Menu([](MenuManager& m) { m.Shop_Btn(); }); }},
        {"menu: privacy notice",
         [](LayoutTest& t) {
             t.Menu([](MenuManager& m) {
                 m.MainMenu_Pannel->SetActive(false);
                 m.Privacy_Pan->SetActive(true);
             });
         }},
        {"menu level: tap to play", [](LayoutTest& t) { t.MenuLevel([](Game_Manager_Qim_Games&) {}); }},
        {"menu level: paused",
         [](LayoutTest& t) {
             t.MenuLevel([](Game_Manager_Qim_Games& g) {
                 // The level waits for its tap after loading, so it is started before it is
                 // paused; the complete and failed screens below keep the same order.
                 g.Tap_Play();
                 g.Puase_Pannel_On();
             });
         }},
        {"menu level: complete",
         [](LayoutTest& t) {
             t.MenuLevel([](Game_Manager_Qim_Games& g) {
                 g.Tap_Play();
                 g.Level_Completed();
             });
         }},
        {"menu level: failed",
         [](LayoutTest& t) {
             t.MenuLevel([](Game_Manager_Qim_Games& g) {
                 g.Tap_Play();
                 g.Level_Failed();
             });
         }},
        {"menu level: rate us", [](LayoutTest& t) { t.MenuLevel([](Game_Manager_Qim_Games&) {}, 2); }},
        {"run paused",
         [](LayoutTest& t) {
             t.Playing();
             t.RunSeconds(0.5f);
             engine::SceneManager::FindFirst<PausePanel>(false)->Pause();
             t.RunSeconds(0.5f);
         }},
        {"quit dialog over the home screen",
         [](LayoutTest& t) {
             t.Home();
             QuitDialog::Install().Open();
             t.RunSeconds(0.5f);
         }},
    };
    return SCREENS;
}

// The first two share their height and the first and third their width, so a failure in just one
// shape hints at which dimension a layout cannot take.
const WindowShape SHAPES[] = {{"9:16", 540, 960}, {"3:5", 576, 960}, {"9:21", 540, 1260}};

// gtest takes only letters, digits and underscores in a test name, and no duplicates. Everything
// else becomes an underscore: "menu: shop" in 9:21 gives "menu__shop_9_21". The cast is there
// because isalnum is undefined for negative char values.
std::string Name(const ::testing::TestParamInfo<std::tuple<Screen, WindowShape>>& info) {
    std::string name = std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Combine(::testing::ValuesIn(Screens()), ::testing::ValuesIn(SHAPES)),
                         Name);

} // namespace
} // namespace app_test
