#pragma once
// Levels of the menu front-end played by the bot, one after another, from the main menu
// through the level selection: the pilot takes every panel, the bot plays each level as
// BotRun plays it (progress bar and result line). After the last level its panel is taken
// too, so that what it paid and unlocked is stored.

#include <iosfwd>
#include <string>
#include <vector>

#include "bot/BotRun.h"

namespace engine {
class Engine;
}

struct MenuSeriesResult {
    std::vector<BotResult> runs;
    int levelsPicked = 0;
    int promptsAnswered = 0;
    // Every level was played and its panel left for the next one
    bool completed = false;

    int Wins() const;
};

class MenuSeries {
public:
    // Longest the panels between two levels may take, in seconds of game time.
    static constexpr float MAX_PANEL_SECONDS = 120.0f;

    // Plays `levels` levels from the front-end scene that is loaded or loading, printing each
    // level's progress bar and result line to `out` when given. The engine should be in
    // fixed-step mode.
    static MenuSeriesResult Play(engine::Engine& engine, int levels, std::ostream* out);
    // The closing line: levels, wins, and the front-end's values the series left.
    static std::string Summary(const MenuSeriesResult& series);
};
