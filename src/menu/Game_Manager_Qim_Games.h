#pragma once
// Game_Manager_Qim_Games: the front-end's panels over one of its levels, in place of the home
// and result screens: tap-to-play, the play panel with its pause button, pause, level complete
// with the cash reward, level failed, the rate-us prompt and loading. It moves between scenes
// after fixed waits in game time, so they stand still while the game is paused.
//
// Completed levels pay 40, 50, 70 and 100 cash in turn ("TotalCash", the front-end's own, not
// the profile's gems); every fifth Next_Level returns to the menu, and the rate-us prompt
// opens when a level starts with its counter at 2.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "run/RunScreens.h"

namespace engine {
class AudioSource;
class GameObject;
class UiText;
} // namespace engine

class Game_Manager_Qim_Games : public engine::ComponentT<Game_Manager_Qim_Games, RunScreens> {
public:
    // The one created last.
    static Game_Manager_Qim_Games* instance;

    // Cash of the reward cycle, in order; the cash the last level adds; the waits.
    static constexpr int32_t CASH_CYCLE[4] = {40, 50, 70, 100};
    static constexpr int32_t LAST_LEVEL_BONUS = 50;
    static constexpr float COMPLETE_WAIT = 2.0f;
    static constexpr float FAIL_WAIT = 0.5f;
    static constexpr float RESUME_WAIT = 2.0f;
    static constexpr float RETRY_WAIT = 2.0f;
    static constexpr float SCENE_WAIT = 3.0f;
    // Levels played before Next_Level returns to the menu: the fifth goes there.
    static constexpr int LEVELS_BEFORE_MENU = 4;
    // The rate-us counter that opens the prompt, and the one that means never again.
    static constexpr int RATE_US_OPENS = 2;
    static constexpr int RATE_US_NEVER = 40;

    // Designer-set panels
    engine::Ref<engine::GameObject> Level_Complete_Pannel;
    engine::Ref<engine::GameObject> Level_Fail_Pannel;
    engine::Ref<engine::GameObject> Level_Pause_Pannel;
    engine::Ref<engine::GameObject> Rate_Us_Pannel;
    engine::Ref<engine::GameObject> GamePlay_Pannel;
    engine::Ref<engine::GameObject> GamePlay_Menu_Pannel;
    engine::Ref<engine::GameObject> Loading_Pannel;
    // Designer-set labels
    engine::Ref<engine::UiText> RandomCash_txt;
    engine::Ref<engine::UiText> Total_Cash_Text_Complete;
    engine::Ref<engine::UiText> Total_Cash_Text_fail;
    // Designer-set sources
    engine::Ref<engine::AudioSource> Click_sound;
    engine::Ref<engine::AudioSource> bg_sound;
    // Designer-set: the level this scene plays and the number of designed levels (the last
    // one is the front-end's last level).
    int32_t level = 1;
    int32_t levelCount = 1;

    // The cash last awarded.
    int32_t LastReward() const { return lastReward; }

    // Closes the tap-to-play panel and starts the run: the first touch (or held mouse button)
    // off the controls while the panel is up and the run waits, as on the game's home screen.
    void Tap_Play();
    void Puase_Pannel_On();
    void Puase_Pannel_oFF();
    // The run was won / lost.
    void Level_Completed();
    void Level_Failed();
    void Next_Level();
    void Retry();
    void Retry_gameplay();
    void Back_MainMenu();
    void RateusBtn();
    void Later();
    void Thanks();
    void pp_Btn();
    void RateUs_Btn_Simple();
    void MOreGames_Btn();

    // The run's hand-overs: it waits for the tap to play, then the panels after it.
    void OnRunReady() override { runReady = true; }
    void OnRunOver(bool won) override;

    void Awake() override;
    // First frame: the rate-us prompt when its counter says so, the audio chain.
    void Start() override;
    // Watches for the tap to play; shows the cash total on both panels.
    void Update() override;
    // A scene left while paused does not leave the game paused.
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Click();
    void SetTimeScale(float scale);
    engine::Routine ShowCompleteLater();
    engine::Routine ShowFailLater();
    engine::Routine ResumeLater();
    engine::Routine ReloadLater();
    engine::Routine MenuLater();
    engine::Routine LevelLater();

    int32_t lastReward = 0;
    // The cash shown on the panels, to write the labels only when it changes.
    int32_t shownCash = -1;
    // This panel set the time scale to 0.
    bool paused = false;
    // The run is set up and waits for its start.
    bool runReady = false;
};
