/*
 * Plays one run frame by frame and turns it into a BotResult. The constructor hands the controls
 * to the bot and works out a frame budget, Step advances the engine and updates the counters in
 * `result`, and Finish releases the controls and fills in what can be read at the end. Play chains
 * the three for callers that don't own the frame loop. The `started` and `over` flags separate
 * waiting for play to begin from a run that has ended.
 */
#include "bot/BotRun.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <ostream>
#include <sstream>

#include "bot/Bot.h"
#include "elements/BonusCoinElement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessClock.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Time.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "track/FinishLine.h"
#include "track/FinishLinePlus.h"
#include "track/Level.h"
#include "track/LevelLoader.h"
#include "track/LevelPart.h"

namespace {

// The progress bar: one mark per twentieth of the level.
constexpr int BAR_MARKS = 20;

// With no current part both casts give null, so the answer is false.
bool OnFinishStretch(const Level& level) {
    const LevelPart* part = level.CurrentPart();
    return dynamic_cast<const FinishLine*>(part) || dynamic_cast<const FinishLinePlus*>(part);
}

int ProfileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 0;
}

} // namespace

int Wins(const std::vector<BotResult>& runs) {
    int wins = 0;
    for (const BotResult& run : runs) wins += run.won ? 1 : 0;
    return wins;
}

std::string BotResult::Line() const {
    // A stream: g++ 12 at -O2 takes long chains of string sums for overlapping copies.
    std::ostringstream line;
    line << "result: " << (won ? "win" : "lose") << " level=" << level << " played=" << played
         << " babies=" << babies << " gems=" << gems << " xcount=" << xcount << " frames=" << frames
         << " sim_us_per_frame=" << std::lround(simUsPerFrame) << " rss_kb=" << residentKb;
    return line.str();
}

BotRun::BotRun(engine::Engine& engine, Bot& bot, std::ostream* progress)
    : engine(engine), bot(bot), progress(progress) {
    // Read before any frame is stepped, so the result names the level the run set out from.
    result.level = ProfileLevel();
    bot.Attach(engine);
    // The stream is compared by address: any stream other than std::cout gets the bar once, from
    // Finish.
    live = progress == &std::cout && engine::Log::StatusLineShown();
    if (live) engine::Log::SetStatusLine(Bar());
    // The fallback keeps a zero step out of the division below; at 1/60 s the 240 s limit comes to
    // about 14400 frames.
    const float step = engine.TimeData().fixedStep > 0.0f ? engine.TimeData().fixedStep : 1.0f / 60.0f;
    maxFrames = int(MAX_SECONDS / step);
}

void BotRun::ShowProgress(float share) {
    const int marks = std::clamp(int(share * float(BAR_MARKS)), 0, BAR_MARKS);
    // Marks never go back and an unchanged count redraws nothing: a share of 0.37 gives 7 marks,
    // and the next redraw comes at 0.40.
    if (marks <= marksShown) return;
    marksShown = marks;
    if (live) engine::Log::SetStatusLine(Bar());
}

bool BotRun::Step() {
    // `over` stays set, so calling again after the end steps nothing.
    if (over || result.frames >= maxFrames || engine.QuitRequested()) {
        over = true;
        return false;
    }
    // Processor time, not wall time: the figure must not grow because the machine got busy.
    const double before = engine::ProcessClock::CpuSeconds();
    engine.Step();
    spent += engine::ProcessClock::CpuSeconds() - before;
    ++result.frames;
    const Gameplay* run = Gameplay::Instance;
    // Frames without a run still count towards the frame limit and the processor time, so a scene
    // that never loads ends too.
    if (!run) return true;
    const bool playing = run->IsPlaying();
    // The level file is known once, when play begins.
    if (playing && !started && run->Level())
        result.played = LevelLoader::LevelNumberOf(run->Level()->GetGameObject()->Name()).value_or(0);
    started = started || playing;
    // Not playing before the first play means waiting; after it, it means the run has ended.
    if (started && !playing) {
        over = true;
        return false;
    }
    const Level* level = run->Level();
    const Character* snake = run->Character();
    if (!playing || !level || !snake) return true;
    // Overwritten each road frame, then left alone: a chain of 12 on the last road frame stays 12
    // whatever the finish does to it.
    if (!run->Finished && !OnFinishStretch(*level)) {
        result.babies = int(snake->Babies().size());
        result.roadFrames = result.frames;
    }
    if (level->Length() > 0.0f) ShowProgress(level->GlobalTravelDistance() / level->Length());
    return true;
}

std::string BotRun::Bar() const {
    // ShowProgress keeps marksShown within 0 to BAR_MARKS; a negative count would become a huge
    // size_t here.
    return "progress [" + std::string(size_t(marksShown), '#') +
           std::string(size_t(BAR_MARKS - marksShown), '.') + "]";
}

// Reads the current Gameplay, so it must be called before another run takes its place.
BotResult BotRun::Finish() {
    Bot::Detach(engine);
    if (progress) {
        if (live) engine::Log::EndStatusLine();
        *progress << Bar() << "\n";
    }
    BotResult ended = result;
    const Gameplay* run = Gameplay::Instance;
    // The run's own state, not the profile's level: that stays put at its largest value.
    ended.won = started && run && run->IsWon();
    if (!ended.won) ended.babies = 0;
    ended.gems = run ? run->EarnedGem : 0;
    ended.landed = run && run->Finished; // set once the landing begins, never back in a run
    ended.xcount = BonusCoinElement::XCount;
    const double micros = spent * 1e6;
    // For example, 0.2 s over 2400 frames is about 83 microseconds each; the test covers a run
    // that ended before its first frame.
    ended.simUsPerFrame = ended.frames > 0 ? micros / double(ended.frames) : 0.0;
    ended.residentKb = engine::ProcessMemory::ResidentBytes() / 1024;
    return ended;
}

BotResult BotRun::Play(engine::Engine& engine, Bot& bot, std::ostream* progress) {
    BotRun run(engine, bot, progress);
    while (run.Step()) {
    }
    return run.Finish();
}
