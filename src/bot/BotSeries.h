#pragma once
// A series of runs played by the bot, one after another, through every screen between them:
// each run as BotRun plays it (progress bar and result line), then the result screen, the
// reward-skin screen and the chest room as the pilot takes them, until the next run's home
// screen waits. The last run's screens are taken too, so its gems are paid.

#include <iosfwd>
#include <string>
#include <vector>

#include "bot/BotRun.h"
#include "bot/ScreenPilot.h"

namespace engine {
class Engine;
}

struct SeriesResult {
    // One result per run played, in order
    std::vector<BotResult> runs;
    // What the screens paid between the runs
    ScreenPilot::Ledger books;
    // Every run was played and its screens left for the next; false when something got stuck
    bool completed = false;

    int Wins() const;
};

class BotSeries {
public:
    // Longest the screens after one run may take, in seconds of game time.
    static constexpr float MAX_SCREEN_SECONDS = 120.0f;

    // Plays `runs` runs from the game scene that is loaded or loading, printing each run's
    // progress bar and result line to `out` when given. The engine should be in fixed-step mode.
    static SeriesResult Play(engine::Engine& engine, int runs, std::ostream* out);
    // The closing line: runs, wins, and the profile the series left.
    static std::string Summary(const SeriesResult& series);

private:
    // Takes the screens after a run until the next run's home screen waits; false on a timeout.
    static bool TakeScreens(engine::Engine& engine, ScreenPilot& pilot);
};
