#pragma once
// One headless run played by the bot: the game scene set up from the profile's level, the
// home screen tapped, the run stepped at the engine's fixed step until it is won or lost, with
// a progress bar (one line, redrawn in place on a terminal, log lines above it) and the result
// line:
//
//   result: win level=3 played=3 babies=12 gems=57 xcount=6 frames=2412 sim_us_per_frame=85 rss_kb=31520
//
// level is the profile's level, played the level file the run played (the same up to the last
// designed level, one drawn at random after it; 0 for a level the scene brought), babies counts the followers
// the snake brought to the finish stretch (its chain when it left the road for the finish; 0 for a lost run),
// gems the run's earnings with the win bonus, xcount the finish multiplier reached, sim_us_per_frame the
// processor time a frame took (microseconds, steady however busy the machine is), rss_kb the process's
// resident memory when the run ended (0 where the platform does not tell).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class Bot;
namespace engine {
class Engine;
}

struct BotResult {
    bool won = false;
    int level = 0;
    int played = 0;
    int babies = 0;
    int gems = 0;
    int xcount = 1;
    int frames = 0;
    // Frames until the finish stretch began (road and flights), and whether the landing on the
    // podium began (the last body caught a balloon or one was missed).
    int roadFrames = 0;
    bool landed = false;
    double simUsPerFrame = 0.0;
    int64_t residentKb = 0;

    // The result line, without a line break.
    std::string Line() const;
};

// How many of the runs were won.
int Wins(const std::vector<BotResult>& runs);

class BotRun {
public:
    // Longest a run may take, in seconds of game time; a run still going then counts as lost.
    static constexpr float MAX_SECONDS = 240.0f;

    // Plays the run of the game scene that is loaded or loading, with `bot` at the controls.
    // The progress bar goes to `progress` when given. The engine should be in fixed-step mode.
    static BotResult Play(engine::Engine& engine, Bot& bot, std::ostream* progress);

    // The same run a frame at a time, for a host that owns the frame loop (a browser page):
    // the bot takes the controls here, Step plays one frame until it returns false (the run
    // is won, lost or out of time, or the engine quits), and Finish lets go and reads the
    // result.
    BotRun(engine::Engine& engine, Bot& bot, std::ostream* progress);
    bool Step();
    BotResult Finish();

private:
    void ShowProgress(float share);
    // "progress [#####...............]": the marks shown so far and dots for the rest.
    std::string Bar() const;

    engine::Engine& engine;
    Bot& bot;
    std::ostream* progress;
    int marksShown = 0;
    // The bar is redrawn in place as the terminal's status line (stdout is a terminal);
    // otherwise it is written once, when the run ends.
    bool live = false;
    int maxFrames = 0;
    bool started = false;
    bool over = false;
    double spent = 0.0; // processor seconds spent in the engine's steps
    BotResult result;
};
