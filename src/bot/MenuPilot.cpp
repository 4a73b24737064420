/*
 * Chooses one tap at a time from whichever panel is showing. Each frame Drive first lets
 * PointerTaps finish a tap in progress, then offers it NextTap, which goes to OnLevel while a
 * Game_Manager_Qim_Games exists and to OnMenu otherwise. Both test panels in a fixed order and act
 * on the first one shown, returning false when there is nothing to tap yet, so the question is
 * asked again on a later frame. Apart from the `rated` flag, the position in the menus is read
 * afresh from the panels.
 */
#include "bot/MenuPilot.h"

#include <string>

#include "bot/Bot.h"
#include "bot/BotDriver.h"
#include "menu/Character_Selection.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "menu/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiButton.h"
#include "run/Gameplay.h"

namespace {

// An empty reference counts as hidden, so callers may follow the reference once this has returned
// true.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

// The button of that name under `root` (or `root` itself).
const engine::UiButton* ButtonIn(const engine::Ref<engine::GameObject>& root, const std::string& name) {
    const engine::GameObject* r = root.Get();
    if (!r) return nullptr;
    // The result is null when the name isn't found or the object found carries no button.
    const engine::GameObject* object = r->Name() == name ? r : r->FindChild(name);
    return object ? object->GetComponent<engine::UiButton>() : nullptr;
}

} // namespace

void MenuPilot::Attach(engine::Engine& engine) {
    BotDriver::Start(engine, [this](engine::InputState& input) { Drive(input); });
}

void MenuPilot::Detach(engine::Engine& engine) { BotDriver::Stop(engine); }

bool MenuPilot::LevelPlaying() {
    const Game_Manager_Qim_Games* flow = Game_Manager_Qim_Games::instance;
    // The flow manager is required too, so a run playing without the front-end doesn't count.
    return flow && Gameplay::Instance && Gameplay::Instance->IsPlaying();
}

void MenuPilot::Drive(engine::InputState& input) {
    // A frame that Release handles looks for no new tap, which keeps one tap's end apart from the
    // next one's start.
    if (taps.Release(input)) return;
    taps.Next(input, [this](engine::Vec2& at) { return NextTap(at); });
}

bool MenuPilot::NextTap(engine::Vec2& at) {
    if (Game_Manager_Qim_Games::instance) return OnLevel(at);
    return OnMenu(at);
}

bool MenuPilot::OnLevel(engine::Vec2& at) {
    // Dereferenced without a test: NextTap comes here only when the instance exists.
    const Game_Manager_Qim_Games& flow = *Game_Manager_Qim_Games::instance;
    // Tested first, so nothing is tapped while a loading panel is up, even if other panels are
    // active with it.
    if (Shown(flow.Loading_Pannel)) return false;
    if (Shown(flow.Rate_Us_Pannel)) {
        // The prompt takes two taps: Star4 sets `rated`, which opens the way to LaterButton on a
        // later frame.
        if (!rated && PointerTaps::Ready(ButtonIn(flow.Rate_Us_Pannel, "Star4"), at)) {
            rated = true;
            return true;
        }
        if (rated && PointerTaps::Ready(ButtonIn(flow.Rate_Us_Pannel, "LaterButton"), at)) {
            // Cleared so that the next prompt starts with the star again.
            rated = false;
            ++promptsAnswered;
            return true;
        }
        // While the prompt is shown, the complete and fail panels below have to wait.
        return false;
    }
    if (Shown(flow.Level_Complete_Pannel))
        return PointerTaps::Ready(ButtonIn(flow.Level_Complete_Pannel, "NextButton"), at);
    if (Shown(flow.Level_Fail_Pannel))
        return PointerTaps::Ready(ButtonIn(flow.Level_Fail_Pannel, "RetryButton"), at);
    const Gameplay* run = Gameplay::Instance;
    // A tap to play needs the gameplay panel shown and a run that is neither playing nor won.
    if (!Shown(flow.GamePlay_Menu_Pannel) || !run || run->IsPlaying() || run->IsWon()) return false;
    // Off every control, where the bot starts a run on the home screen too.
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return false;
    at = Bot::TapPoint(
        {float(engine->GetBackend().ScreenWidth()), float(engine->GetBackend().ScreenHeight())});
    return true;
}

bool MenuPilot::OnMenu(engine::Vec2& at) {
    const MenuManager* menu = engine::FindObjectOfType<MenuManager>();
    if (!menu || Shown(menu->Loading_pnl)) return false;
    // The character selection may be absent; when present, its loading screen and its NO_Money
    // panel come before the menu's own panels.
    if (const Character_Selection* characters = engine::FindObjectOfType<Character_Selection>()) {
        if (Shown(characters->loadings)) return false;
        if (Shown(characters->NO_Money))
            return PointerTaps::Ready(ButtonIn(characters->NO_Money, "OkButton"), at);
    }
    if (Shown(menu->Privacy_Pan)) return PointerTaps::Ready(ButtonIn(menu->Privacy_Pan, "AcceptButton"), at);
    if (Shown(menu->lvlSelectPannel)) {
        const LevelManager* selection = menu->lvlSelectPannel->GetComponent<LevelManager>();
        if (!selection || Shown(selection->Loadings)) return false;
        // The highest level whose lock is off.
        for (size_t n = selection->Unlock_Levels.size(); n > 0; --n) {
            // Entry n - 1 is the lock of button "Level" n, and a shown lock means locked: with
            // three entries and just the last lock showing, Level2 is picked.
            if (Shown(selection->Unlock_Levels[n - 1])) continue;
            // If that button isn't ready, wait for it rather than fall back to a lower level.
            if (!PointerTaps::Ready(ButtonIn(menu->lvlSelectPannel, "Level" + std::to_string(n)), at))
                return false;
            ++levelsPicked;
            return true;
        }
        return false;
    }
    // The main menu is tested last, so if it is still active beneath another panel, that panel
    // gets the tap.
    if (Shown(menu->Car_Selec_Pannel))
        return PointerTaps::Ready(ButtonIn(menu->Car_Selec_Pannel, "LevelsButton"), at);
    if (Shown(menu->Mode_Pan)) return PointerTaps::Ready(ButtonIn(menu->Mode_Pan, "LevelsModeButton"), at);
    if (Shown(menu->MainMenu_Pannel))
        return PointerTaps::Ready(ButtonIn(menu->MainMenu_Pannel, "PlayButton"), at);
    return false;
}
