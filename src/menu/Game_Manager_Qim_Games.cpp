/*
 * Runs the panels of a level scene. Button handlers and the run's callbacks switch panels, set the
 * time scale and write progress to MenuStore, while routines finish the step after a wait. Those
 * waits need running time, so a handler that can be reached from a pause restores the scale before
 * it starts its routine. Update watches for the starting tap once the run has reported ready, and
 * keeps the cash labels in step with the store.
 */
#include "menu/Game_Manager_Qim_Games.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "menu/ClickStep.h"
#include "menu/MenuScenes.h"
#include "menu/MenuStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "run/Gameplay.h"
#include "screens/HomeScene.h"
#include "services/GameLinks.h"

Game_Manager_Qim_Games* Game_Manager_Qim_Games::instance = nullptr;

namespace {

void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(shown);
}

// Does nothing while there is no current engine.
void Open(std::string_view link) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetBackend().OpenUrl(std::string(link));
}

} // namespace

void Game_Manager_Qim_Games::Awake() { instance = this; }

void Game_Manager_Qim_Games::OnDestroy() {
    // The time scale belongs to the whole engine and would stay 0 in the next scene. The flag
    // limits the reset to a panel that stopped time itself.
    if (paused) engine::Time::SetTimeScale(1.0f);
    // Another panel may have registered since; its pointer must then stay.
    if (instance == this) instance = nullptr;
}

void Game_Manager_Qim_Games::Click() { ClickStep::On(Click_sound.Get()); }

// The handlers change the scale through here so that paused keeps up: 0 sets the flag, 1 clears
// it, and OnDestroy acts on it.
void Game_Manager_Qim_Games::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    paused = scale == 0.0f;
}

void Game_Manager_Qim_Games::Start() {
    // Tested for equality, so a counter that is already past 2 does not open the prompt.
    if (MenuStore::RateUs() == RATE_US_OPENS) {
        SetTimeScale(0.0f);
        Show(Rate_Us_Pannel, true);
        // The prompt comes first; its buttons bring tap-to-play back.
        Show(GamePlay_Menu_Pannel, false);
    }
    const int music = MenuStore::MusicOn();
    const int clicks = MenuStore::SoundOn();
    // One chain: only the first line that matches applies.
    if (music == MenuStore::MUTED) {
        if (engine::AudioSource* s = bg_sound.Get()) s->SetMute(true);
    } else if (music == MenuStore::PLAYING) {
        if (engine::AudioSource* s = bg_sound.Get()) s->SetMute(false);
    } else if (clicks == MenuStore::PLAYING) {
        if (engine::AudioSource* s = Click_sound.Get()) s->SetVolume(1.0f);
    } else if (clicks == MenuStore::MUTED) {
        if (engine::AudioSource* s = Click_sound.Get()) s->SetVolume(0.0f);
    }
}

void Game_Manager_Qim_Games::Update() {
    const engine::GameObject* tap = GamePlay_Menu_Pannel.Get();
    const engine::GameObject* prompt = Rate_Us_Pannel.Get();
    // The run must be ready, the tap panel visible and the prompt not visible; only then is the
    // touch itself looked at. Without a tap panel no tap starts the run, while a missing prompt
    // counts as closed.
    if (runReady && tap && tap->ActiveInHierarchy() && !(prompt && prompt->ActiveInHierarchy()) &&
        HomeScene::TapOutsideUI())
        Tap_Play();
    const int32_t cash = MenuStore::TotalCash();
    // shownCash begins at -1, so a first total of 0 still reaches the labels.
    if (cash == shownCash) return;
    shownCash = cash;
    const std::string text = std::to_string(cash);
    if (engine::UiText* t = Total_Cash_Text_Complete.Get()) t->text = text;
    if (engine::UiText* t = Total_Cash_Text_fail.Get()) t->text = text;
}

void Game_Manager_Qim_Games::OnRunOver(bool won) {
    if (won)
        Level_Completed();
    else
        Level_Failed();
}

void Game_Manager_Qim_Games::Tap_Play() {
    // Cleared at once so that Update cannot start the same run a second time.
    runReady = false;
    Click();
    Show(GamePlay_Menu_Pannel, false);
    Show(GamePlay_Pannel, true);
    // Without a Gameplay instance the panels still change, but no run is started.
    if (Gameplay* run = Gameplay::Instance) run->Play();
}

void Game_Manager_Qim_Games::Puase_Pannel_On() {
    Click();
    SetTimeScale(0.0f);
    Show(Level_Pause_Pannel, true);
    Show(GamePlay_Pannel, false);
}

void Game_Manager_Qim_Games::Puase_Pannel_oFF() {
    Click();
    // Has to come before ResumeLater: its wait counts game time and would never end at scale 0.
    SetTimeScale(1.0f);
    Show(Loading_Pannel, true);
    StartRoutine(ResumeLater());
}

engine::Routine Game_Manager_Qim_Games::ResumeLater() {
    co_await engine::WaitForSeconds{RESUME_WAIT};
    Show(Loading_Pannel, false);
    Show(Level_Pause_Pannel, false);
    Show(GamePlay_Pannel, true);
}

void Game_Manager_Qim_Games::Level_Completed() {
    // Only the panel waits; the reward is stored and its label written right away, so both are
    // ready when the panel appears.
    StartRoutine(ShowCompleteLater());
    // The stored step is 0 to 3 (a value out of it reads as 0), so c is 1 to 4.
    const int c = MenuStore::CashCount() + 1;
    MenuStore::SetInt(MenuKeys::CASH_COUNT, c);
    // c counts from 1 and the array from 0. A stored step of 2 gives c = 3 and pays CASH_CYCLE[2]
    // = 70; a step of 3 gives c = 4, pays 100 and is put back to 0 below, which starts the cycle
    // again.
    const int32_t reward = CASH_CYCLE[c - 1];
    MenuStore::Add(MenuKeys::TOTAL_CASH, reward);
    if (c == 4) MenuStore::SetInt(MenuKeys::CASH_COUNT, 0);
    lastReward = reward;
    if (engine::UiText* t = RandomCash_txt.Get()) t->text = std::to_string(reward);
}

engine::Routine Game_Manager_Qim_Games::ShowCompleteLater() {
    co_await engine::WaitForSeconds{COMPLETE_WAIT};
    Show(Level_Complete_Pannel, true);
    Show(GamePlay_Pannel, false);
}

void Game_Manager_Qim_Games::Level_Failed() { StartRoutine(ShowFailLater()); }

engine::Routine Game_Manager_Qim_Games::ShowFailLater() {
    co_await engine::WaitForSeconds{FAIL_WAIT};
    Show(GamePlay_Pannel, false);
    Show(Level_Fail_Pannel, true);
}

void Game_Manager_Qim_Games::Next_Level() {
    Click();
    // The last level pays its bonus and play goes on with the loop level (the front-end's
    // scenes "59" and "4").
    if (level >= levelCount) {
        MenuStore::Add(MenuKeys::TOTAL_CASH, LAST_LEVEL_BONUS);
        Show(Loading_Pannel, true);
        // The level scene plays "Level Number", so the loop level is stored for it.
        MenuStore::SetInt(MenuKeys::LEVEL_NUMBER, std::min(MenuScenes::LOOP_LEVEL, levelCount));
        StartRoutine(LevelLater());
        // Leaving here skips the rest: on the last level neither the rate-us counter nor the menu
        // counter moves, and LEVEL_COMPLETED is not raised.
        return;
    }
    MenuStore::Add(MenuKeys::RATE_US, 1);
    const int checking = MenuStore::Add(MenuKeys::LEVELS_CHECKING, 1);
    // Add returns the raised count. Starting from 0, four calls give 1 to 4 and lead to the next
    // level; the fifth gives 5, goes to the menu and resets the count.
    if (checking > LEVELS_BEFORE_MENU) {
        StartRoutine(MenuLater());
        Show(Loading_Pannel, true);
        MenuStore::SetInt(MenuKeys::LEVELS_CHECKING, 0);
    } else {
        Show(Loading_Pannel, true);
        // In place of closing a result screen (there is none over the front-end's levels):
        // the next level.
        StartRoutine(LevelLater());
        engine::Log::Info("LevelsChecking_Menu_Qim == " + std::to_string(checking));
    }
    // The next level, and the selection unlocks every level up to it.
    const int next = std::min(level + 1, levelCount);
    // Runs on the menu path as well, so the next level is remembered there too. The scene change
    // is still SCENE_WAIT seconds away, so the number is stored before the level scene loads.
    MenuStore::SetInt(MenuKeys::LEVEL_NUMBER, next);
    // The stored value is only ever raised here, so replaying an early level takes nothing back.
    // Finishing level 3 of 10 gives next = 4 and brings the value to at least 5.
    if (MenuStore::LevelCompleted(levelCount) < next + 1)
        MenuStore::SetInt(MenuKeys::LEVEL_COMPLETED, next + 1);
}

engine::Routine Game_Manager_Qim_Games::LevelLater() {
    co_await engine::WaitForSeconds{SCENE_WAIT};
    MenuScenes::LoadLevel();
}

engine::Routine Game_Manager_Qim_Games::MenuLater() {
    co_await engine::WaitForSeconds{SCENE_WAIT};
    MenuScenes::LoadMenu();
}

void Game_Manager_Qim_Games::Retry() {
    Click();
    // ReloadLater waits in game time, so the scale must be 1 even if the level was paused.
    SetTimeScale(1.0f);
    Show(Loading_Pannel, true);
    StartRoutine(ReloadLater());
}

// Does the same as Retry but also hides the play panel, which would otherwise stay up beside the
// loading panel.
void Game_Manager_Qim_Games::Retry_gameplay() {
    Click();
    SetTimeScale(1.0f);
    Show(GamePlay_Pannel, false);
    Show(Loading_Pannel, true);
    StartRoutine(ReloadLater());
}

engine::Routine Game_Manager_Qim_Games::ReloadLater() {
    co_await engine::WaitForSeconds{RETRY_WAIT};
    MenuScenes::ReloadActive();
}

void Game_Manager_Qim_Games::Back_MainMenu() {
    Click();
    // From a paused game, MenuLater's wait would stand still without this.
    SetTimeScale(1.0f);
    Show(Loading_Pannel, true);
    StartRoutine(MenuLater());
}

void Game_Manager_Qim_Games::RateusBtn() {
    SetTimeScale(1.0f);
    Click();
    Open(GameLinks::OTHER_GAME_PAGE);
    Show(Rate_Us_Pannel, false);
    // Next_Level only adds to the counter, so from 40 it does not come back to the 2 that opens
    // the prompt.
    MenuStore::SetInt(MenuKeys::RATE_US, RATE_US_NEVER);
    // Start hid this panel in favour of the prompt, and Update accepts the starting tap only while
    // it is active.
    Show(GamePlay_Menu_Pannel, true);
}

void Game_Manager_Qim_Games::Later() {
    SetTimeScale(1.0f);
    Click();
    Show(Rate_Us_Pannel, false);
    // Counting begins again: two more calls of Next_Level below the last level bring it to 2, and
    // the prompt returns.
    MenuStore::SetInt(MenuKeys::RATE_US, 0);
    Show(GamePlay_Menu_Pannel, true);
}

// Ends the prompt with the same stored value as RateusBtn, but opens no page.
void Game_Manager_Qim_Games::Thanks() {
    SetTimeScale(1.0f);
    Click();
    Show(Rate_Us_Pannel, false);
    MenuStore::SetInt(MenuKeys::RATE_US, RATE_US_NEVER);
    Show(GamePlay_Menu_Pannel, true);
}

void Game_Manager_Qim_Games::pp_Btn() {
    Click();
    Open(GameLinks::PRIVACY_PAGE);
}

// Leaves the rate-us counter and the panels alone, unlike RateusBtn.
void Game_Manager_Qim_Games::RateUs_Btn_Simple() {
    Click();
    Open(GameLinks::OTHER_STORE_PAGE);
}

void Game_Manager_Qim_Games::MOreGames_Btn() {
    Click();
    Open(GameLinks::PUBLISHER_PAGE);
}

// Lists the designer-set members only. Running state such as paused, runReady, shownCash and
// lastReward is left out and begins from its initialisers.
void Game_Manager_Qim_Games::Fields(engine::FieldVisitor& v) {
    v("Level_Complete_Pannel", Level_Complete_Pannel);
    v("Level_Fail_Pannel", Level_Fail_Pannel);
    v("Level_Pause_Pannel", Level_Pause_Pannel);
    v("Rate_Us_Pannel", Rate_Us_Pannel);
    v("GamePlay_Pannel", GamePlay_Pannel);
    v("GamePlay_Menu_Pannel", GamePlay_Menu_Pannel);
    v("Loading_Pannel", Loading_Pannel);
    v("RandomCash_txt", RandomCash_txt);
    v("Total_Cash_Text_Complete", Total_Cash_Text_Complete);
    v("Total_Cash_Text_fail", Total_Cash_Text_fail);
    v("Click_sound", Click_sound);
    v("bg_sound", bg_sound);
    v("level", level);
    v("levelCount", levelCount);
}
