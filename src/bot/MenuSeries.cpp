/*
 * Plays levels back to back through the menus. For each level one shared pilot holds the engine's
 * input until a level is playing, then lets go so that a fresh bot can steer the run through
 * BotRun. A last stretch with the pilot waits for the final level's game manager to go away. A
 * stretch that runs out of frames ends the series early, with the results so far still returned.
 */
#include "bot/MenuSeries.h"

#include <ostream>
#include <sstream>

#include "bot/Bot.h"
#include "bot/MenuPilot.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "menu/MenuStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "run/Gameplay.h"

namespace {

// Turns game seconds into whole engine steps, at 1/60 s when no fixed step is set: 120 s at a step
// of 0.02 s is about 6000 frames.
int FrameBudget(engine::Engine& engine, float seconds) {
    const float step = engine.TimeData().fixedStep > 0.0f ? engine.TimeData().fixedStep : 1.0f / 60.0f;
    return int(seconds / step);
}

// Steps with the pilot at the controls until `done` holds; false on a timeout.
template <class Done>
bool PilotUntil(engine::Engine& engine, MenuPilot& pilot, Done done) {
    const int frames = FrameBudget(engine, MenuSeries::MAX_PANEL_SECONDS);
    pilot.Attach(engine);
    // Tested before the first step, so a condition that already holds costs no frame.
    bool reached = done();
    for (int f = 0; f < frames && !reached && !engine.QuitRequested(); ++f) {
        engine.Step();
        reached = done();
    }
    // Reached on success, timeout and quit alike, so the pilot no longer drives the input when the
    // bot takes over.
    MenuPilot::Detach(engine);
    return reached;
}

} // namespace

int MenuSeriesResult::Wins() const { return ::Wins(runs); }

MenuSeriesResult MenuSeries::Play(engine::Engine& engine, int levels, std::ostream* out) {
    MenuSeriesResult series;
    MenuPilot pilot;
    // The counts live in the pilot and are copied at each return, early ones included.
    const auto finish = [&] {
        series.levelsPicked = pilot.LevelsPicked();
        series.promptsAnswered = pilot.PromptsAnswered();
        return series;
    };
    for (int i = 0; i < levels && !engine.QuitRequested(); ++i) {
        if (!PilotUntil(engine, pilot, [] { return MenuPilot::LevelPlaying(); })) {
            if (out) *out << "menu-series: stuck on the menu's panels before level " << i + 1 << std::endl;
            return finish();
        }
        Bot bot(Bot::Mode::Steer);
        const BotResult result = BotRun::Play(engine, bot, out);
        series.runs.push_back(result);
        if (out) *out << result.Line() << std::endl;
    }
    // The last level's panel: what it paid is in, its Next (or Retry) stores the way on.
    const engine::Ref<Game_Manager_Qim_Games> last = Game_Manager_Qim_Games::instance;
    // With no manager up, the reference is empty from the start and the wait ends without a step.
    if (!PilotUntil(engine, pilot, [&last] { return !last; })) {
        if (out) *out << "menu-series: stuck on the panel after the last level" << std::endl;
        return finish();
    }
    // A quit request can end the loop early: 3 runs out of 5 asked for leave this false.
    series.completed = int(series.runs.size()) == levels;
    return finish();
}

std::string MenuSeries::Summary(const MenuSeriesResult& series) {
    std::ostringstream line;
    line << "menu-series: levels=" << series.runs.size() << " wins=" << series.Wins()
         << " cash=" << MenuStore::TotalCash()
         << " level_number=" << engine::Settings::GetInt(MenuKeys::LEVEL_NUMBER)
         << " level_completed=" << engine::Settings::GetInt(MenuKeys::LEVEL_COMPLETED)
         << " picked=" << series.levelsPicked << " prompts=" << series.promptsAnswered
         << (series.completed ? "" : " incomplete");
    return line.str();
}
