// The front-end's level panels: the cash cycle, every fifth Next_Level back to the menu, the
// last level's bonus, the rate-us prompt and its counter, pause and the waits in game time,
// retry, and the level selection with the levels a player has unlocked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "menu/LevelManager.h"
#include "menu/Rateus_FinalCode.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "services/GameLinks.h"

namespace menu_test {
namespace {

using engine::Settings;

// Plays through the level panels, the level selection and the rating stars by calling their button
// handlers, moving time forward and reading panels, texts, settings and recorded scene loads.
// Settings carry progress from one built scene to the next, so a test that needs a certain start
// writes them before building. Waits are checked just before and just after they end. Most of them
// run in game time, so a paused game must be resumed before they can finish.
constexpr int LEVELS = 30;

// Holds one level scene's panels. The fields point at the latest build, so a second build within a
// test stands for the next scene, with the settings kept from the first.
class LevelFlowTest : public MenuFixture {
protected:
    // A level scene's panels over level `level`, the tap-to-play panel up.
    Game_Manager_Qim_Games& Build(int level = 1) {
        flow = Make("LevelPanels")->AddComponent<Game_Manager_Qim_Games>();
        flow->level = level;
        flow->levelCount = LEVELS;
        flow->Level_Complete_Pannel = complete = Panel("Complete");
        flow->Level_Fail_Pannel = fail = Panel("Fail");
        flow->Level_Pause_Pannel = pause = Panel("Pause");
        flow->Rate_Us_Pannel = rate = Panel("RateUs");
        flow->GamePlay_Pannel = play = Panel("Play");
        // The one panel that starts visible, as when a level waits for the player; the rating
        // prompt hides it.
        flow->GamePlay_Menu_Pannel = tap = Panel("TapToPlay", true);
        flow->Loading_Pannel = loading = Panel("Loading");
        flow->RandomCash_txt = reward = Make("Reward")->AddComponent<engine::UiText>();
        flow->Total_Cash_Text_Complete = totalComplete =
            Make("TotalComplete")->AddComponent<engine::UiText>();
        flow->Total_Cash_Text_fail = totalFail = Make("TotalFail")->AddComponent<engine::UiText>();
        flow->Click_sound = click = Source("click");
        flow->bg_sound = music = Source("menu_music", true);
        // Gives the component its first frame with everything wired, so stored values such as
        // RateUs_Qim must be written before Build.
        Step();
        return *flow;
    }
    // One completed level, its panel up, and Next_Level pressed.
    void CompleteAndGoOn() {
        flow->Level_Completed();
        // The complete panel comes after two seconds of game time, so 2.1 is enough, provided the
        // game is not paused.
        RunSeconds(2.1f);
        flow->Next_Level();
    }

    Game_Manager_Qim_Games* flow = nullptr;
    engine::GameObject *complete = nullptr, *fail = nullptr, *pause = nullptr, *rate = nullptr,
                       *play = nullptr, *tap = nullptr, *loading = nullptr;
    engine::UiText *reward = nullptr, *totalComplete = nullptr, *totalFail = nullptr;
    engine::AudioSource *click = nullptr, *music = nullptr;
};

TEST_F(LevelFlowTest, CompletedLevelsPayFortyFiftySeventyAHundredAndAgain) {
    Build();
    // Four rewards and then the first again; the five add up to 300.
    const int expected[] = {40, 50, 70, 100, 40};
    int total = 0;
    for (int cash : expected) {
        flow->Level_Completed();
        total += cash;
        EXPECT_EQ(flow->LastReward(), cash);
        EXPECT_EQ(reward->text, std::to_string(cash));
        EXPECT_EQ(Settings::GetInt("TotalCash"), total);
    }
    // The cycle wrapped after the fourth win, and the fifth moved its position from the start to
    // 1.
    EXPECT_EQ(Settings::GetInt("TotalCash_count_Qim"), 1);
    // The reward text is checked right after the win, but the two totals are read only after a
    // frame has passed.
    Step();
    EXPECT_EQ(totalComplete->text, std::to_string(total));
    EXPECT_EQ(totalFail->text, std::to_string(total));
}

TEST_F(LevelFlowTest, TheCompletePanelComesTwoSecondsOfGameTimeAfterTheWinAndTheFailPanelHalfASecond) {
    Build();
    play->SetActive(true);
    flow->Level_Completed();
    // Each wait is bracketed: 1.9 and 2.1 seconds around the win's two, then 0.4 and 0.6 around
    // the fail's half second.
    RunSeconds(1.9f);
    EXPECT_FALSE(Shown(complete));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(complete));
    EXPECT_FALSE(Shown(play));

    // The win hid the play panel, so it is shown again to prove that the fail hides it too.
    play->SetActive(true);
    flow->Level_Failed();
    RunSeconds(0.4f);
    EXPECT_FALSE(Shown(fail));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(fail));
    EXPECT_FALSE(Shown(play));
}

TEST_F(LevelFlowTest, TheFifthNextLevelGoesToTheMenuAndTheOthersToTheNextLevel) {
    // Rated already: no prompt stops the game between the levels.
    Settings::SetInt("RateUs_Qim", 40);
    Build(1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        CompleteAndGoOn();
        EXPECT_TRUE(Shown(loading));
        // The counter rises by one with each press and reaches 4 in this loop; the fifth press
        // below sets it back.
        EXPECT_EQ(Settings::GetInt("LevelsChecking_Menu_Qim"), n);
        RunSeconds(2.9f);
        // Loads counts over the whole test, so before the three seconds are up it still stands at
        // the previous round's number.
        EXPECT_EQ(Loads("MenuLevel"), n - 1);
        RunSeconds(0.2f);
        EXPECT_EQ(Loads("MenuLevel"), n);
        Build(n + 1);
    }
    CompleteAndGoOn();
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(Settings::GetInt("LevelsChecking_Menu_Qim", -1), 0);
    RunSeconds(3.1f);
    EXPECT_EQ(Loads("MenuManger"), 1);
    EXPECT_EQ(Loads("MenuLevel"), 4);
    // The fifth press also moves on from level 5 to 6, although the menu is loaded and not the
    // level.
    EXPECT_EQ(Settings::GetInt("Level Number"), 6);
}

TEST_F(LevelFlowTest, EachNextLevelUnlocksTheLevelAfterIt) {
    // The stored defaults of a fresh level selection, which the unlock must grow from.
    Settings::SetInt("Level Number", 1);
    Settings::SetInt("Level Completed", 2);
    Build(1);
    CompleteAndGoOn();
    EXPECT_EQ(Settings::GetInt("Level Number"), 2);
    // The unlock adds one to the stored 2. Starting from a missing key would give another result,
    // which is why both defaults are written first.
    EXPECT_EQ(Settings::GetInt("Level Completed"), 3);
    // Replaying an early level unlocks nothing new, and takes nothing away.
    Settings::SetInt("Level Completed", 9);
    // The stored value is ahead of level 3, so finishing that level must leave it at 9 while the
    // level number still goes to 4.
    Build(3);
    CompleteAndGoOn();
    EXPECT_EQ(Settings::GetInt("Level Number"), 4);
    EXPECT_EQ(Settings::GetInt("Level Completed"), 9);
}

TEST_F(LevelFlowTest, TheLastLevelPaysItsBonusAndPlayGoesOnWithLevelFour) {
    Settings::SetInt("RateUs_Qim", 1);
    Build(LEVELS);
    flow->Level_Completed();
    // Read after the win, so the ordinary reward is already included and the 50 below is the bonus
    // alone.
    const int cash = Settings::GetInt("TotalCash");
    flow->Next_Level();
    EXPECT_EQ(Settings::GetInt("TotalCash"), cash + 50);
    EXPECT_EQ(Settings::GetInt("Level Number"), 4);
    // Elsewhere Next_Level raises this counter; on the last level it must stay at 1, and the menu
    // counter must not even be created.
    EXPECT_EQ(Settings::GetInt("RateUs_Qim"), 1) << "nothing else happens";
    EXPECT_FALSE(Settings::HasKey("LevelsChecking_Menu_Qim"));
    RunSeconds(3.1f);
    EXPECT_EQ(Loads("MenuLevel"), 1);
}

TEST_F(LevelFlowTest, LaterResetsThePromptsCounterAndTwoNextLevelsOpenItAgainAtTheNextStart) {
    // A stored 2 opens the prompt at the start of a level, which also stops game time and hides
    // the tap-to-play panel.
    Settings::SetInt("RateUs_Qim", 2);
    Build();
    EXPECT_TRUE(Shown(rate));
    EXPECT_FALSE(Shown(tap));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Besides closing the prompt this restarts game time, without which the wait in
    // CompleteAndGoOn would not end.
    flow->Later();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(rate));
    EXPECT_TRUE(Shown(tap));
    EXPECT_EQ(Settings::GetInt("RateUs_Qim", -1), 0);

    // The counter goes from 0 to 1 here, too low for the prompt at the next start; the second
    // round brings it to 2 and the prompt returns.
    CompleteAndGoOn();
    Build(2);
    EXPECT_FALSE(Shown(rate));
    CompleteAndGoOn();
    Build(3);
    EXPECT_TRUE(Shown(rate));

    // Rated or thanked: never again.
    flow->Thanks();
    EXPECT_EQ(Settings::GetInt("RateUs_Qim"), 40);
    // Put back to 2 so that a new scene shows the prompt again and its other button can be tried;
    // both buttons store 40.
    Settings::SetInt("RateUs_Qim", 2);
    Build(3);
    flow->RateusBtn();
    EXPECT_EQ(Settings::GetInt("RateUs_Qim"), 40);
    EXPECT_EQ(backend->openedUrls, std::vector<std::string>{std::string(GameLinks::OTHER_GAME_PAGE)});
}

TEST_F(LevelFlowTest, ATouchOffTheControlsStartsTheLevelOnceTheRunWaitsForIt) {
    Settings::SetInt("RateUs_Qim", 2);
    Build();
    flow->Later();
    // Not before the run is set up.
    backend->SetPointer(true, {270, 300});
    Step();
    EXPECT_TRUE(Shown(tap));
    // Released for a frame, so that the press after OnRunReady counts as a new one and not as the
    // old one still held.
    backend->ReleasePointer();
    Step();
    flow->OnRunReady();
    backend->SetPointer(true, {270, 300});
    Step();
    EXPECT_FALSE(Shown(tap));
    EXPECT_TRUE(Shown(play));
    // One click comes from Later and one from the touch that started the level; the early touch
    // made no sound.
    EXPECT_EQ(Heard("click"), 2);
    backend->ReleasePointer();
    Step();
}

TEST_F(LevelFlowTest, PauseStopsGameTimeAndTheResumeWaitsTwoSecondsOfIt) {
    Build();
    flow->Tap_Play();
    EXPECT_FALSE(Shown(tap));
    EXPECT_TRUE(Shown(play));
    flow->Puase_Pannel_On();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(play));
    flow->Puase_Pannel_oFF();
    // Game time runs again at once, because the wait before play returns is counted in it. Until
    // then the pause and loading panels both stay up.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown(loading));
    RunSeconds(1.9f);
    EXPECT_TRUE(Shown(pause));
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown(pause));
    EXPECT_FALSE(Shown(loading));
    EXPECT_TRUE(Shown(play));
    // One click each for starting, pausing and resuming.
    EXPECT_EQ(Heard("click"), 3);
}

TEST_F(LevelFlowTest, RetryAndBackToTheMenuLoadAfterTheirWaits) {
    Build();
    // Stopped beforehand, so that the check below shows Retry itself setting the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
    flow->Retry_gameplay();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(play));
    RunSeconds(1.9f);
    EXPECT_EQ(Loads("Test"), 0);
    RunSeconds(0.2f);
    // The test scene stands for the level: it is loaded again by its build position, which
    // a scene made in a test does not have, so nothing reloads; the menu below does load.
    Build();
    flow->Back_MainMenu();
    RunSeconds(2.9f);
    // Going back to the menu takes three seconds, one more than a retry, hence the checks at 2.9
    // and 3.1.
    EXPECT_EQ(Loads("MenuManger"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Loads("MenuManger"), 1);
}

TEST_F(LevelFlowTest, LeavingTheLevelWhilePausedDoesNotLeaveTheGamePaused) {
    Build();
    flow->Puase_Pannel_On();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // The object goes away without the resume button being pressed. The step lets the removal take
    // effect, and game time must run again after it.
    engine::Destroy(flow->GetGameObject());
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(LevelFlowTest, MusicAndClickSettingsAtTheStartOfALevel) {
    struct Case {
        int musicOn, soundOn;
        bool musicMuted;
        float clickVolume;
    };
    // The click depends on both settings: with soundOn at 1 it is silent only in the case where
    // musicOn is 0, and {0, 2} brings it back to full volume. The music is muted only in the case
    // where musicOn is 1.
    for (const Case c : {Case{1, 1, true, 1.0f}, Case{2, 1, false, 1.0f}, Case{0, 1, false, 0.0f},
                         Case{0, 2, false, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.musicOn) + " " + std::to_string(c.soundOn));
        Settings::SetInt("MusicOn", c.musicOn);
        Settings::SetInt("SoundOn", c.soundOn);
        // The settings are written before this, since they are applied as the new scene starts.
        Build();
        EXPECT_EQ(music->IsMuted(), c.musicMuted);
        EXPECT_EQ(click->Volume(), c.clickVolume);
    }
}

// Sets up the level selection with one lock per level, where locks[0] belongs to level 1.
class LevelSelectionTest : public MenuFixture {
protected:
    LevelManager& Build() {
        panel = Panel("LevelSelection");
        selection = panel->AddComponent<LevelManager>();
        selection->levelCount = LEVELS;
        for (int n = 1; n <= LEVELS; ++n) {
            // This appends, so a test that builds more than once has to clear the list first. The
            // locks start visible, and an open level is one whose lock the component has hidden.
            locks.push_back(Panel(("Lock" + std::to_string(n)).c_str(), true, panel));
            selection->Unlock_Levels.push_back(locks.back());
        }
        selection->Loadings = loading = Panel("Loading");
        panel->SetActive(true);
        Step();
        return *selection;
    }
    // Adds one for each hidden lock, so the result is the number of open levels.
    int Unlocked() const {
        int n = 0;
        for (const engine::GameObject* lock : locks) n += !Shown(lock);
        return n;
    }
    engine::GameObject *panel = nullptr, *loading = nullptr;
    LevelManager* selection = nullptr;
    std::vector<engine::GameObject*> locks;
};

TEST_F(LevelSelectionTest, AFreshSelectionUnlocksLevelOneAndStoresTheDefaults) {
    Build();
    EXPECT_EQ(Unlocked(), 1);
    // The count alone would also pass with the wrong lock open, so the first two are checked by
    // position.
    EXPECT_FALSE(Shown(locks[0]));
    EXPECT_TRUE(Shown(locks[1]));
    EXPECT_EQ(Settings::GetInt("Level Number"), 1);
    // A stored 2 goes with one open level: the number open is one less than the value.
    EXPECT_EQ(Settings::GetInt("Level Completed"), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Level Completed == 2"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Level Number == 1"));
}

// A stored 4 opens 3 levels and 31 opens all 30; 500 is far past the end and must still give 30.
TEST_F(LevelSelectionTest, UnlockedLevelsFollowLevelCompletedUpToTheLastLevel) {
    for (const auto& [stored, unlocked] :
         {std::pair{4, 3}, std::pair{LEVELS + 1, LEVELS}, std::pair{500, LEVELS}}) {
        SCOPED_TRACE(stored);
        Settings::SetInt("Level Completed", stored);
        // Without this the locks of the previous round would be counted along with the new ones.
        locks.clear();
        Build();
        EXPECT_EQ(Unlocked(), unlocked);
    }
}

TEST_F(LevelSelectionTest, PickingALevelStoresItAndStartsItAfterTheLoadingPanel) {
    Build();
    // Stopped to show that picking a level sets time running again before the three-second wait.
    engine::Time::SetTimeScale(0.0f);
    selection->SelectLevels(7);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Settings::GetInt("Level Number"), 7);
    EXPECT_TRUE(Shown(loading));
    RunSeconds(2.9f);
    EXPECT_EQ(Loads("MenuLevel"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Loads("MenuLevel"), 1);
}

class RateUsStarsTest : public MenuFixture {};

TEST_F(RateUsStarsTest, TappedStarsFillUpToTheTapAndPickTheButtons) {
    auto* prompt = Make("Prompt")->AddComponent<Rateus_FinalCode>();
    std::vector<engine::GameObject*> stars;
    // Goes through pointers to the prompt's own references, so the assignment inside the loop
    // fills its fields and not copies.
    for (engine::Ref<engine::GameObject>* star :
         {&prompt->Star1, &prompt->Star2, &prompt->Star3, &prompt->Star4, &prompt->Star5}) {
        stars.push_back(Panel("Star"));
        *star = stars.back();
    }
    engine::GameObject* rateUs = Panel("RateUs", true);
    engine::GameObject* later = Panel("Later", true);
    engine::GameObject* thanks = Panel("Thanks");
    prompt->Rate_Us = rateUs;
    prompt->Later = later;
    prompt->Thanks = thanks;
    // The order 4, 2, 5, 1, 3 goes down as well as up. After four stars a tap on the second must
    // put out the third and fourth, and the buttons must change back and forth.
    const struct {
        std::function<void(Rateus_FinalCode&)> tap;
        int stars;
    } taps[] = {{[](Rateus_FinalCode& p) { p.Star_Four(); }, 4},
                {[](Rateus_FinalCode& p) { p.Star_Two(); }, 2},
                {[](Rateus_FinalCode& p) { p.Star_Five(); }, 5},
                {[](Rateus_FinalCode& p) { p.Star_one(); }, 1},
                {[](Rateus_FinalCode& p) { p.Star_Three(); }, 3}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.stars);
        t.tap(*prompt);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Shown(stars[size_t(n - 1)]), n <= t.stars) << n;
        // Three stars or fewer bring only the thanks; four or five bring the two buttons in its
        // place.
        EXPECT_EQ(Shown(thanks), t.stars <= 3);
        EXPECT_EQ(Shown(rateUs), t.stars >= 4);
        EXPECT_EQ(Shown(later), t.stars >= 4);
    }
}

} // namespace
} // namespace menu_test
