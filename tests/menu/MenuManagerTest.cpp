// The main menu: the privacy notice on a first launch, the two loading waits, the click step,
// the mute pairs and the audio chain at start, the exit question and the outside links.

#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "menu/MenuManager.h"
#include "menu/MenuStore.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "services/Andriod_Sharing.h"
#include "services/GameLinks.h"

namespace menu_test {
namespace {

// Every test calls Build itself instead of leaving it to SetUp, because the menu reads the
// settings as it starts: a test first writes the values it wants there, then builds.
class MenuManagerTest : public MenuFixture {
protected:
    // The menu's scene: the menu component on an object of its own, every panel hidden.
    MenuManager& Build() {
        // The component is added before its panels exist, and what it shows at start depends on
        // the fields filled below. All of them have to be set before the Step at the end lets it
        // start.
        menu = Make("Menu")->AddComponent<MenuManager>();
        // Each object goes both into the menu's field and into a member of the fixture, so the
        // checks look at the object itself whatever the menu does with its field.
        menu->MainMenu_Pannel = mainMenu = Panel("MainMenu");
        menu->Sett_panel = settings = Panel("Settings");
        menu->lvlSelectPannel = levels = Panel("Levels");
        menu->Car_Selec_Pannel = characters = Panel("Characters");
        menu->Loading_pnl = loading = Panel("Loading");
        menu->Exit_Pan = exitQuestion = Panel("Exit");
        menu->Mode_Pan = mode = Panel("Mode");
        menu->Shop_Pan = shop = Panel("Shop");
        menu->Privacy_Pan = privacy = Panel("Privacy");
        // Unlike the panels, the four buttons begin shown, so a hidden one can only be the menu's
        // doing.
        menu->soundOnButton = soundOn = Panel("SoundOn", true);
        menu->soundOffButton = soundOff = Panel("SoundOff", true);
        menu->musicOnButton = musicOn = Panel("MusicOn", true);
        menu->musicOffButton = musicOff = Panel("MusicOff", true);
        menu->sound = click = Source("click");
        // A looping source is already playing when Source returns it, so muting has a running
        // voice to act on.
        menu->Music = music = Source("menu_music", true);
        Step();
        return *menu;
    }

    // These are plain pointers to objects of the running engine. Relaunch destroys that engine, so
    // none of them may be used afterwards until Build has filled them again.
    MenuManager* menu = nullptr;
    engine::GameObject *mainMenu = nullptr, *settings = nullptr, *levels = nullptr, *characters = nullptr,
                       *loading = nullptr, *exitQuestion = nullptr, *mode = nullptr, *shop = nullptr,
                       *privacy = nullptr, *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr,
                       *musicOff = nullptr;
    engine::AudioSource *click = nullptr, *music = nullptr;
};

TEST_F(MenuManagerTest, TheFirstLaunchShowsThePrivacyNoticeUntilItIsAccepted) {
    Build();
    EXPECT_TRUE(Shown(privacy));
    EXPECT_FALSE(Shown(mainMenu));

    menu->Accept_Privacy();
    EXPECT_FALSE(Shown(privacy));
    EXPECT_TRUE(Shown(loading));
    // This is the mark of an accepted notice. The other tests that want to begin at the main menu
    // store the same 10 before Build.
    EXPECT_EQ(engine::Settings::GetInt("PP"), 10);
    EXPECT_EQ(Heard("click"), 1);
    // 2.8 s of real time, paused game or not.
    engine::Time::SetTimeScale(0.0f);
    // The two runs bracket the wait: at 2.7 s the loading panel is still up, and 0.2 s more makes
    // 2.9 s, just past the 2.8 s.
    RunSeconds(2.7f);
    EXPECT_FALSE(Shown(mainMenu));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(mainMenu));
    EXPECT_FALSE(Shown(loading));
    engine::Time::SetTimeScale(1.0f);

    // Relaunch saves the store on the way out, so the second Build finds the accepted notice and
    // goes straight to the main menu.
    Relaunch();
    Build();
    EXPECT_TRUE(Shown(mainMenu));
    EXPECT_FALSE(Shown(privacy));
}

TEST_F(MenuManagerTest, PlayShowsTheCharacterSelectionAfterTheLoadingPanelAndAGarageRequestOpensItAtStart) {
    engine::Settings::SetInt("PP", 10);
    Build();
    menu->Play_Btn();
    EXPECT_FALSE(Shown(mainMenu));
    EXPECT_TRUE(Shown(loading));
    RunSeconds(2.9f);
    EXPECT_TRUE(Shown(characters));
    EXPECT_FALSE(Shown(loading));
    menu->Play_Btn2();
    EXPECT_TRUE(Shown(levels));
    EXPECT_FALSE(Shown(characters));

    // Written before the relaunch, so the request has to survive the save and the reload to reach
    // the new menu.
    engine::Settings::SetInt("GarageOk", 10);
    Relaunch();
    Build();
    EXPECT_TRUE(Shown(characters));
    // The request is used up by the start that serves it. The default of -1 tells a stored 0 from
    // a key that was removed.
    EXPECT_EQ(engine::Settings::GetInt("GarageOk", -1), 0);
}

TEST_F(MenuManagerTest, TheMutePairsStoreOneForMutedAndTwoForPlaying) {
    struct Case {
        const char* name;
        std::function<void(MenuManager&)> press;
        const char* key;
        int stored;
        // Both sources are checked after every press, so a button of one pair that touched the
        // other source would fail its row.
        bool clickMuted, musicMuted;
    };
    // The rows run in order on one menu with no reset between them. The third row, for example,
    // expects audible clicks only because the second has just unmuted them.
    const Case cases[] = {
        {"Sound_On mutes the clicks", [](MenuManager& m) { m.Sound_On(); }, "SoundOn", 1, true, false},
        {"Sound_OFF unmutes them", [](MenuManager& m) { m.Sound_OFF(); }, "SoundOn", 2, false, false},
        {"Music_OFF mutes the music", [](MenuManager& m) { m.Music_OFF(); }, "MusicOn", 1, false, true},
        {"Music_On unmutes it", [](MenuManager& m) { m.Music_On(); }, "MusicOn", 2, false, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(*menu);
        EXPECT_EQ(engine::Settings::GetInt(c.key), c.stored);
        EXPECT_EQ(click->IsMuted(), c.clickMuted);
        EXPECT_EQ(music->IsMuted(), c.musicMuted);
        // The button of each pair that can act is the one shown.
        EXPECT_EQ(Shown(soundOn), !c.clickMuted);
        // Sound_On is the press that mutes, so its button is shown while clicks are audible and
        // soundOff takes its place once they are muted. The music pair runs the other way round:
        // musicOff is shown while the music plays.
        EXPECT_EQ(Shown(soundOff), c.clickMuted);
        EXPECT_EQ(Shown(musicOff), !c.musicMuted);
        EXPECT_EQ(Shown(musicOn), c.musicMuted);
    }
    // No button of the pairs plays a click of its own.
    EXPECT_EQ(Heard("click"), 0);
}

TEST_F(MenuManagerTest, MutedClicksStaySilentAndOnlyTheFirstLineOfTheStartChainApplies) {
    engine::Settings::SetInt("PP", 10);
    engine::Settings::SetInt("MusicOn", 1);
    // Both keys say muted, so two lines of the chain could apply. The music line comes first and
    // ends it, which leaves the click source unmuted.
    engine::Settings::SetInt("SoundOn", 1);
    Build();
    EXPECT_TRUE(music->IsMuted());
    EXPECT_FALSE(click->IsMuted()) << "the chain stopped at the music line";
    menu->Setting_Btn();
    menu->SetTrue(mode);
    // The click source is not muted here, so the silence comes from the stored SoundOn value,
    // which the click step consults before playing.
    EXPECT_EQ(Heard("click"), 0);
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(Shown(mode));

    menu->Sound_OFF();
    menu->Shop_Btn();
    // Sound_OFF stores 2 but is silent itself, so the single click belongs to Shop_Btn.
    EXPECT_EQ(Heard("click"), 1);
    menu->Sound_On();
    menu->BackShop_Menu();
    EXPECT_EQ(Heard("click"), 1) << "pressing Sound_On silences later clicks";
    EXPECT_TRUE(Shown(mainMenu));

    // Clicks that were never set play.
    Relaunch();
    // The relaunch carried the old mute values over, so they are wiped here. The accepted notice
    // is then put back, or the menu would open on the privacy panel.
    engine::Settings::DeleteAll();
    engine::Settings::SetInt("PP", 10);
    Build();
    menu->ExitButton();
    // The count starts from zero again because the relaunch made a new backend with its own list
    // of plays.
    EXPECT_EQ(Heard("click"), 1);
}

TEST_F(MenuManagerTest, TheExitQuestionLeavesTheFrontEndOnYesAndGoesBackOnNo) {
    engine::Settings::SetInt("PP", 10);
    Build();
    menu->ExitButton();
    EXPECT_TRUE(Shown(exitQuestion));
    EXPECT_FALSE(Shown(mainMenu));
    menu->ExitNO_Btn();
    EXPECT_FALSE(Shown(exitQuestion));
    EXPECT_TRUE(Shown(mainMenu));
    EXPECT_EQ(Heard("click"), 1) << "no: no click";

    menu->ExitButton();
    menu->ExitYes_Btn();
    // The load requested by the yes button is given two frames to finish, since Loads counts
    // finished loads and not requests.
    Step(2);
    EXPECT_EQ(Loads("Gameplay"), 1);
}

TEST_F(MenuManagerTest, TheModePanelAndTheLinks) {
    engine::Settings::SetInt("PP", 10);
    Build();
    menu->SetFalse(mainMenu);
    menu->SetTrue(mode);
    menu->Mode_Levels();
    EXPECT_TRUE(Shown(levels));
    EXPECT_FALSE(Shown(mode));
    menu->BackLevel_Mode();
    EXPECT_TRUE(Shown(mode));
    menu->BackMode_Menu();
    EXPECT_TRUE(Shown(mainMenu));
    EXPECT_FALSE(Shown(mode));

    menu->pp_Btn();
    menu->RateUs_Btn();
    menu->MOreGames_Btn();
    // Comparing the whole list checks the order of the pages as well, and that no button opened a
    // second one.
    EXPECT_EQ(backend->openedUrls, (std::vector<std::string>{std::string(GameLinks::PRIVACY_PAGE),
                                                             std::string(GameLinks::STORE_PAGE),
                                                             std::string(GameLinks::PUBLISHER_PAGE)}));
    // Eight menu calls were made since Build, five on the panels and three links, and each adds
    // one click, SetFalse and SetTrue included.
    EXPECT_EQ(Heard("click"), 8);
}

// The front-end's share (an addition to its menu): the click step, then the invitation to the
// game through the share sheet (the clipboard on a desktop).
TEST_F(MenuManagerTest, ShareSendsTheInvitationWithAClick) {
    Build();
    // Build leaves this field unset, so only this test gives the menu a sharing component. The
    // menu has already started by then, so the field must be read at the press.
    menu->sharing = Make("Sharing")->AddComponent<Andriod_Sharing>();
    // The click is measured as a difference, so the check does not depend on what was heard during
    // the start.
    const int clicks = Heard("click");
    menu->Share_Btn();
    Step();
    EXPECT_EQ(Heard("click"), clicks + 1);
    EXPECT_EQ(backend->clipboard, menu->sharing->subject + "\n" + menu->sharing->body);
}

} // namespace
} // namespace menu_test
