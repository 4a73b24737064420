#include "bot/BotRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>

#include "bot/Bot.h"
#include "elements/BonusCoinElement.h"
#include "platform/core/Engine.h"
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

class ProgressBar {
public:
    explicit ProgressBar(std::ostream* out) : out(out) {
        if (out) *out << "progress [" << std::flush;
    }
    void Show(float share) {
        const int marks = std::clamp(int(share * float(BAR_MARKS)), 0, BAR_MARKS);
        for (; out && shown < marks; ++shown) *out << '#' << std::flush;
    }
    void End() {
        if (!out) return;
        for (; shown < BAR_MARKS; ++shown) *out << '.';
        *out << "]\n";
    }

private:
    std::ostream* out;
    int shown = 0;
};

int ProfileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 0;
}

} // namespace

std::string BotResult::Line() const {
    // A stream: g++ 12 at -O2 takes long chains of string sums for overlapping copies.
    std::ostringstream line;
    line << "result: " << (won ? "win" : "lose") << " level=" << level << " babies=" << babies
         << " gems=" << gems << " xcount=" << xcount << " frames=" << frames
         << " sim_us_per_frame=" << std::lround(simUsPerFrame) << " rss_kb=" << residentKb;
    return line.str();
}

BotResult BotRun::Play(engine::Engine& engine, Bot& bot, std::ostream* progress) {
    BotResult result;
    result.level = ProfileLevel();
    bot.Attach(engine);
    ProgressBar bar(progress);
    const float step = engine.TimeData().fixedStep > 0.0f ? engine.TimeData().fixedStep : 1.0f / 60.0f;
    const int maxFrames = int(MAX_SECONDS / step);
    bool started = false;
    std::chrono::steady_clock::duration spent{};
    for (; result.frames < maxFrames && !engine.QuitRequested(); ++result.frames) {
        const auto before = std::chrono::steady_clock::now();
        engine.Step();
        spent += std::chrono::steady_clock::now() - before;
        const Gameplay* run = Gameplay::Instance;
        if (!run) continue;
        const bool playing = run->IsPlaying();
        started = started || playing;
        if (started && !playing) {
            ++result.frames;
            break;
        }
        const Level* level = run->Level();
        const Character* snake = run->Character();
        if (!playing || !level || !snake) continue;
        if (!run->Finished && !OnFinishStretch(*level)) {
            result.babies = int(snake->Babies().size());
            result.roadFrames = result.frames + 1;
        }
        if (level->Length() > 0.0f) bar.Show(level->GlobalTravelDistance() / level->Length());
    }
    Bot::Detach(engine);
    bar.End();
    const Gameplay* run = Gameplay::Instance;
    // The run's own state, not the profile's level: that stays put at its largest value.
    result.won = started && run && run->IsWon();
    if (!result.won) result.babies = 0;
    result.gems = run ? run->EarnedGem : 0;
    result.landed = run && run->Finished; // set once the landing begins, never back in a run
    result.xcount = BonusCoinElement::XCount;
    const double micros =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count()) / 1000.0;
    result.simUsPerFrame = result.frames > 0 ? micros / double(result.frames) : 0.0;
    result.residentKb = engine::ProcessMemory::ResidentBytes() / 1024;
    return result;
}
