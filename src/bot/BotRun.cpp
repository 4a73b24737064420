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
#include "track/LevelPart.h"

namespace {

// The progress bar: one mark per twentieth of the level.
constexpr int BAR_MARKS = 20;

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
    line << "result: " << (won ? "win" : "lose") << " level=" << level << " babies=" << babies
         << " gems=" << gems << " xcount=" << xcount << " frames=" << frames
         << " sim_us_per_frame=" << std::lround(simUsPerFrame) << " rss_kb=" << residentKb;
    return line.str();
}

BotRun::BotRun(engine::Engine& engine, Bot& bot, std::ostream* progress)
    : engine_(engine), bot_(bot), progress_(progress) {
    result_.level = ProfileLevel();
    bot_.Attach(engine_);
    live_ = progress_ == &std::cout && engine::Log::StatusLineShown();
    if (live_) engine::Log::SetStatusLine(Bar());
    const float step = engine_.TimeData().fixedStep > 0.0f ? engine_.TimeData().fixedStep : 1.0f / 60.0f;
    maxFrames_ = int(MAX_SECONDS / step);
}

void BotRun::ShowProgress(float share) {
    const int marks = std::clamp(int(share * float(BAR_MARKS)), 0, BAR_MARKS);
    if (marks <= marksShown_) return;
    marksShown_ = marks;
    if (live_) engine::Log::SetStatusLine(Bar());
}

bool BotRun::Step() {
    if (over_ || result_.frames >= maxFrames_ || engine_.QuitRequested()) {
        over_ = true;
        return false;
    }
    // Processor time, not wall time: the figure must not grow because the machine got busy.
    const double before = engine::ProcessClock::CpuSeconds();
    engine_.Step();
    spent_ += engine::ProcessClock::CpuSeconds() - before;
    ++result_.frames;
    const Gameplay* run = Gameplay::Instance;
    if (!run) return true;
    const bool playing = run->IsPlaying();
    started_ = started_ || playing;
    if (started_ && !playing) {
        over_ = true;
        return false;
    }
    const Level* level = run->Level();
    const Character* snake = run->Character();
    if (!playing || !level || !snake) return true;
    if (!run->Finished && !OnFinishStretch(*level)) {
        result_.babies = int(snake->Babies().size());
        result_.roadFrames = result_.frames;
    }
    if (level->Length() > 0.0f) ShowProgress(level->GlobalTravelDistance() / level->Length());
    return true;
}

std::string BotRun::Bar() const {
    return "progress [" + std::string(size_t(marksShown_), '#') +
           std::string(size_t(BAR_MARKS - marksShown_), '.') + "]";
}

BotResult BotRun::Finish() {
    Bot::Detach(engine_);
    if (progress_) {
        if (live_) engine::Log::EndStatusLine();
        *progress_ << Bar() << "\n";
    }
    BotResult result = result_;
    const Gameplay* run = Gameplay::Instance;
    // The run's own state, not the profile's level: that stays put at its largest value.
    result.won = started_ && run && run->IsWon();
    if (!result.won) result.babies = 0;
    result.gems = run ? run->EarnedGem : 0;
    result.landed = run && run->Finished; // set once the landing begins, never back in a run
    result.xcount = BonusCoinElement::XCount;
    const double micros = spent_ * 1e6;
    result.simUsPerFrame = result.frames > 0 ? micros / double(result.frames) : 0.0;
    result.residentKb = engine::ProcessMemory::ResidentBytes() / 1024;
    return result;
}

BotResult BotRun::Play(engine::Engine& engine, Bot& bot, std::ostream* progress) {
    BotRun run(engine, bot, progress);
    while (run.Step()) {
    }
    return run.Finish();
}
