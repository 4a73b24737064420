/*
 * Alternates between playing a run and tapping through the screens that follow it, collecting each
 * result and the pilot's running totals in a SeriesResult. BotRun and ScreenPilot take the
 * controls in turn, each detaching before the other attaches. The series stops early when the
 * engine quits or the screens don't reach the next run in time, and Summary then marks it
 * incomplete.
 */
#include "bot/BotSeries.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "bot/Bot.h"
#include "platform/core/Engine.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"

int SeriesResult::Wins() const { return ::Wins(runs); }

SeriesResult BotSeries::Play(engine::Engine& engine, int runs, std::ostream* out) {
    SeriesResult series;
    // One pilot serves the whole series so that its books add up across runs, while each run gets
    // a fresh Bot.
    ScreenPilot pilot;
    for (int i = 0; i < runs && !engine.QuitRequested(); ++i) {
        Bot bot(Bot::Mode::Steer);
        const BotResult result = BotRun::Play(engine, bot, out);
        series.runs.push_back(result);
        if (out) *out << result.Line() << std::endl;
        // The result is stored and printed before this, so a run whose screens get stuck still
        // counts in the series.
        if (!TakeScreens(engine, pilot)) {
            if (out) *out << "series: stuck on the screens after run " << i + 1 << std::endl;
            series.books = pilot.Books();
            return series;
        }
    }
    series.books = pilot.Books();
    // A quit request can end the loop early, leaving fewer results than runs asked for.
    series.completed = int(series.runs.size()) == runs;
    return series;
}

bool BotSeries::TakeScreens(engine::Engine& engine, ScreenPilot& pilot) {
    // Taken before any step: NextRunReady is given the finished run to tell the next one from it.
    const engine::Ref<Gameplay> finished = Gameplay::Instance;
    const float step = engine.TimeData().fixedStep > 0.0f ? engine.TimeData().fixedStep : 1.0f / 60.0f;
    // About 7200 frames at 1/60 s; running out, like a quit request, leaves `ready` false.
    const int maxFrames = int(MAX_SCREEN_SECONDS / step);
    pilot.Attach(engine);
    bool ready = false;
    for (int f = 0; f < maxFrames && !ready && !engine.QuitRequested(); ++f) {
        engine.Step();
        ready = ScreenPilot::NextRunReady(finished);
    }
    ScreenPilot::Detach(engine);
    return ready;
}

std::string BotSeries::Summary(const SeriesResult& series) {
    const Profile* profile = Profile::Instance();
    const ScreenPilot::Ledger& books = series.books;
    // A stream rather than a chain of string sums, which g++ 12 at -O2 mistakes for overlapping
    // copies (-Wrestrict).
    std::ostringstream line;
    line << "series: runs=" << series.runs.size() << " wins=" << series.Wins();
    line << " coins=" << (profile ? profile->Coins() : 0) << " level=" << (profile ? profile->Level() : 0)
         << " keys=" << (profile ? profile->KeyAmount() : 0) << " skins=";
    // Without a profile the list is empty and prints as "none", as it does for a profile that owns
    // no skins.
    const std::vector<PlayerSkin> owned = profile ? profile->OwnedSkins() : std::vector<PlayerSkin>{};
    for (size_t i = 0; i < owned.size(); ++i) line << (i ? "," : "") << ToString(owned[i]);
    if (owned.empty()) line << "none";
    line << " skin_screens=" << books.skinScreens << " chest_visits=" << books.chestVisits
         << " chests=" << books.chestsOpened << (series.completed ? "" : " incomplete");
    return line.str();
}
