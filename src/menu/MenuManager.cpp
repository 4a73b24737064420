/*
 * Drives the main menu by turning panels on and off through Show. Start picks the first panel from
 * stored values; after that the navigation buttons hide one panel and show the next, with Play and
 * the privacy notice passing through the loading panel by way of a routine. No current panel is
 * remembered, so a method has to name the panel it leaves as well as the one it opens. The mute
 * buttons change the store, the audio source and the visible button together, and the store is
 * what the next Start reads.
 */
#include "menu/MenuManager.h"

#include <string_view>

#include "menu/ClickStep.h"
#include "menu/MenuScenes.h"
#include "menu/MenuStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/Andriod_Sharing.h"
#include "services/GameLinks.h"

namespace {

// The value of "PP" once the privacy notice has been accepted, and of "GarageOk" asking for
// the character selection at start.
constexpr int ACCEPTED = 10;
// Same number as ACCEPTED but a separate rule: Start compares this one exactly, while any nonzero
// "PP" counts as accepted.
constexpr int GARAGE_REQUESTED = 10;

// A reference that resolves to nothing is skipped, so a panel that is not assigned does not stop
// the rest of a button's action.
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(shown);
}

// Does nothing when no engine is current. The view is copied into a std::string for the backend
// call.
void Open(std::string_view link) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetBackend().OpenUrl(std::string(link));
}

void Mute(const engine::Ref<engine::AudioSource>& source, bool muted) {
    if (engine::AudioSource* s = source.Get()) s->SetMute(muted);
}

} // namespace

void MenuManager::Click() { ClickStep::On(sound.Get()); }

// Only the first half of the move: PlayWait later swaps the loading panel for the character
// selection.
void MenuManager::Play_Btn() {
    Show(MainMenu_Pannel, false);
    Show(Loading_pnl, true);
    StartRoutine(PlayWait());
    Click();
}

void MenuManager::Play_Btn2() {
    Click();
    Show(Car_Selec_Pannel, false);
    Show(lvlSelectPannel, true);
}

void MenuManager::Shop_Btn() {
    Show(MainMenu_Pannel, false);
    Show(Shop_Pan, true);
    Click();
}

void MenuManager::ExitButton() {
    Click();
    Show(Exit_Pan, true);
    Show(MainMenu_Pannel, false);
}

void MenuManager::Setting_Btn() {
    Click();
    Show(MainMenu_Pannel, false);
    Show(Sett_panel, true);
}

void MenuManager::ExitYes_Btn() {
    Click();
    // A yes that stayed on the question would answer nothing: the front-end is left for the
    // game it was opened from.
    MenuScenes::LoadGame();
}

void MenuManager::ExitNO_Btn() {
    Show(MainMenu_Pannel, true);
    Show(Exit_Pan, false);
}

void MenuManager::Mode_Levels() {
    Click();
    Show(Mode_Pan, false);
    Show(lvlSelectPannel, true);
}

void MenuManager::pp_Btn() {
    Click();
    Open(GameLinks::PRIVACY_PAGE);
}

void MenuManager::RateUs_Btn() {
    Click();
    Open(GameLinks::STORE_PAGE);
}

void MenuManager::Share_Btn() {
    Click();
    if (Andriod_Sharing* share = sharing.Get()) share->OnAndroid_TextSharing_Click();
}

void MenuManager::MOreGames_Btn() {
    Click();
    Open(GameLinks::PUBLISHER_PAGE);
}

// The object comes from the caller, so one action can serve different panels. A null object
// changes no panel, but the click step still runs.
void MenuManager::SetTrue(engine::GameObject* back) {
    Click();
    if (back) back->SetActive(true);
}

void MenuManager::SetFalse(engine::GameObject* back) {
    if (back) back->SetActive(false);
    Click();
}

void MenuManager::SetTrue_Ads(engine::GameObject* back) {
    if (back) back->SetActive(true);
    Click();
}

// Pressing the button shown while clicks play, so it mutes. The store has to be written before
// RefreshMuteButtons, which reads the state from there and not from the audio source.
void MenuManager::Sound_On() {
    MenuStore::SetInt(MenuKeys::SOUND_ON, MenuStore::MUTED);
    Mute(sound, true);
    RefreshMuteButtons();
}

void MenuManager::Sound_OFF() {
    Mute(sound, false);
    MenuStore::SetInt(MenuKeys::SOUND_ON, MenuStore::PLAYING);
    RefreshMuteButtons();
}

void MenuManager::Music_On() {
    MenuStore::SetInt(MenuKeys::MUSIC_ON, MenuStore::PLAYING);
    Mute(Music, false);
    RefreshMuteButtons();
}

void MenuManager::Music_OFF() {
    MenuStore::SetInt(MenuKeys::MUSIC_ON, MenuStore::MUTED);
    Mute(Music, true);
    RefreshMuteButtons();
}

void MenuManager::BackLevel_Mode() {
    Click();
    Show(lvlSelectPannel, false);
    Show(Mode_Pan, true);
}

void MenuManager::BackMode_Menu() {
    Click();
    Show(Mode_Pan, false);
    Show(MainMenu_Pannel, true);
}

void MenuManager::BackShop_Menu() {
    Click();
    Show(Shop_Pan, false);
    Show(MainMenu_Pannel, true);
}

// "PP" is stored at once and not at the end of LoadingWait, so a menu started again during the
// wait already skips the notice.
void MenuManager::Accept_Privacy() {
    Click();
    Show(Privacy_Pan, false);
    Show(Loading_pnl, true);
    StartRoutine(LoadingWait());
    MenuStore::SetInt(MenuKeys::PP, ACCEPTED);
}

// Only MUTED counts as muted. A setting never chosen (0) is treated as playing, so the buttons
// offered are those that mute: soundOnButton and musicOffButton.
void MenuManager::RefreshMuteButtons() {
    const bool clicksMuted = MenuStore::SoundOn() == MenuStore::MUTED;
    const bool musicMuted = MenuStore::MusicOn() == MenuStore::MUTED;
    Show(soundOnButton, !clicksMuted);
    Show(soundOffButton, clicksMuted);
    Show(musicOnButton, musicMuted);
    Show(musicOffButton, !musicMuted);
}

void MenuManager::Start() {
    if (MenuStore::Int(MenuKeys::PP) != 0)
        Show(MainMenu_Pannel, true);
    else
        Show(Privacy_Pan, true);
    // The request works once: it is cleared here, otherwise each later start of the menu would
    // open the character selection again. The panel is shown in addition to the one chosen above.
    if (MenuStore::Int(MenuKeys::GARAGE_OK) == GARAGE_REQUESTED) {
        Show(Car_Selec_Pannel, true);
        MenuStore::SetInt(MenuKeys::GARAGE_OK, 0);
    }
    // One chain: only the first line that matches applies (the click step checks "SoundOn"
    // itself, so clicks stay silent when muted even if the music line took the chain).
    const int music = MenuStore::MusicOn();
    const int clicks = MenuStore::SoundOn();
    // MusicOn yields 0, 1 or 2, so the click lines are reached only when it is 0. With music 0 and
    // clicks 1 the click source is muted; with music 2 and clicks 1 only the music source is
    // touched.
    if (music == MenuStore::MUTED)
        Mute(Music, true);
    else if (music == MenuStore::PLAYING)
        Mute(Music, false);
    else if (clicks == MenuStore::PLAYING)
        Mute(sound, false);
    else if (clicks == MenuStore::MUTED)
        Mute(sound, true);
    RefreshMuteButtons();
}

// Waits in real seconds, so the menu still appears when the time scale is 0.
engine::Routine MenuManager::LoadingWait() {
    co_await engine::WaitForSecondsRealtime{LOADING_WAIT};
    Show(Loading_pnl, false);
    Show(MainMenu_Pannel, true);
}

engine::Routine MenuManager::PlayWait() {
    co_await engine::WaitForSecondsRealtime{LOADING_WAIT};
    Show(Loading_pnl, false);
    Show(Car_Selec_Pannel, true);
}

void MenuManager::Fields(engine::FieldVisitor& v) {
    v("MainMenu_Pannel", MainMenu_Pannel);
    v("Sett_panel", Sett_panel);
    v("sharing", sharing);
    // The one key here that differs from its member's name, so it cannot be derived from the
    // member.
    v("Lvl_Select_Pannel", lvlSelectPannel);
    v("Car_Selec_Pannel", Car_Selec_Pannel);
    v("Loading_pnl", Loading_pnl);
    v("Exit_Pan", Exit_Pan);
    v("Mode_Pan", Mode_Pan);
    v("Shop_Pan", Shop_Pan);
    v("Privacy_Pan", Privacy_Pan);
    v("sound", sound);
    v("Music", Music);
    v("soundOnButton", soundOnButton);
    v("soundOffButton", soundOffButton);
    v("musicOnButton", musicOnButton);
    v("musicOffButton", musicOffButton);
}
