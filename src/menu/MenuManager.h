#pragma once
// MenuManager: the front-end's main menu screen. It switches between its panels (privacy
// notice, main menu, settings, exit question, mode, level selection, character selection,
// shop, loading), plays the click step on its buttons, keeps the music and click settings,
// and opens the outside links. Each operation is the action of one button.
//
// The mute buttons come in pairs, as stored: `Sound_On` is the button shown while clicks
// play, and pressing it mutes them; `Sound_OFF` is shown while they are muted and unmutes
// them; `Music_On` unmutes the music and `Music_OFF` mutes it. In the store 1 is muted and 2
// playing for both keys.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

class Andriod_Sharing;

class MenuManager : public engine::ComponentT<MenuManager> {
public:
    // Real seconds of the loading panel after the privacy notice and after Play.
    static constexpr float LOADING_WAIT = 2.8f;

    // Designer-set panels
    engine::Ref<engine::GameObject> MainMenu_Pannel;
    engine::Ref<engine::GameObject> Sett_panel;
    engine::Ref<engine::GameObject> lvlSelectPannel;
    engine::Ref<engine::GameObject> Car_Selec_Pannel;
    engine::Ref<engine::GameObject> Loading_pnl;
    engine::Ref<engine::GameObject> Exit_Pan;
    engine::Ref<engine::GameObject> Mode_Pan;
    engine::Ref<engine::GameObject> Shop_Pan;
    engine::Ref<engine::GameObject> Privacy_Pan;
    // Designer-set sources: the click sound and the menu music
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::AudioSource> Music;
    // Designer-set: the buttons of the two mute pairs, each shown while it can act
    engine::Ref<engine::GameObject> soundOnButton;  // carries Sound_On: clicks play
    engine::Ref<engine::GameObject> soundOffButton; // carries Sound_OFF: clicks muted
    engine::Ref<engine::GameObject> musicOnButton;  // carries Music_On: music muted
    engine::Ref<engine::GameObject> musicOffButton; // carries Music_OFF: music plays
    // Designer-set: where the menu's share goes (the invitation to the game)
    engine::Ref<Andriod_Sharing> sharing;

    void Play_Btn();
    void Play_Btn2();
    void Shop_Btn();
    void ExitButton();
    void Setting_Btn();
    // Leaves the front-end for the game's home screen.
    void ExitYes_Btn();
    void ExitNO_Btn();
    void Mode_Levels();
    void pp_Btn();
    void RateUs_Btn();
    void MOreGames_Btn();
    // Click step; shares the invitation to the game (an addition of this front-end: the
    // described menu has no share).
    void Share_Btn();
    void SetTrue(engine::GameObject* back);
    void SetFalse(engine::GameObject* back);
    void SetTrue_Ads(engine::GameObject* back);
    void Sound_On();
    void Sound_OFF();
    void Music_On();
    void Music_OFF();
    void BackLevel_Mode();
    void BackMode_Menu();
    void BackShop_Menu();
    void Accept_Privacy();

    // First frame: the privacy notice or the main menu, the garage request, the audio chain.
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Click();
    // Shows the one of each mute pair that can act now.
    void RefreshMuteButtons();
    engine::Routine LoadingWait();
    engine::Routine PlayWait();
};
