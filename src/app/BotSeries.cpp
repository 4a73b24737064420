/*
 * Plays bot runs one after another on a single engine, works through the screens between them, and
 * turns the tally into one line of text. Each round is a BotRun with a new Bot, then TakeScreens
 * with the one ScreenPilot that lives for the whole series. Play ends early when the engine is
 * asked to quit, or when the screens lead to no next run in time.
 */
#include "app/BotSeries.h"

#include <ostream>

#include "app/Bot.h"
#include "platform/core/Engine.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"

int SeriesResult::Wins() const {
    int wins = 0;
    for (const BotResult& run : runs) wins += run.won ? 1 : 0;
    return wins;
}

SeriesResult BotSeries::Play(engine::Engine& engine, int runs, std::ostream* out) {
    SeriesResult series;
    ScreenPilot pilot;
    for (int i = 0; i < runs && !engine.QuitRequested(); ++i) {
        Bot bot(Bot::Mode::Steer);
        const BotResult result = BotRun::Play(engine, bot, out);
        series.runs.push_back(result);
        if (out) *out << result.Line() << std::endl;
        // The screens are taken after the last run too, so a series that sticks there returns
        // before completed is set, even with every result recorded.
        if (!TakeScreens(engine, pilot)) {
            if (out) *out << "series: stuck on the screens after run " << i + 1 << std::endl;
            series.books = pilot.Books();
            return series;
        }
    }
    series.books = pilot.Books();
    series.completed = int(series.runs.size()) == runs;
    return series;
}

bool BotSeries::TakeScreens(engine::Engine& engine, ScreenPilot& pilot) {
    // Taken before the first step, as NextRunReady needs the run that has ended to compare with.
    const engine::Ref<Gameplay> finished = Gameplay::Instance;
    // Without a positive fixed step the limit counts 60 frames a second, which also keeps the
    // division below from a zero.
    const float step = engine.TimeData().fixedStep > 0.0f ? engine.TimeData().fixedStep : 1.0f / 60.0f;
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
    std::string skins;
    // Without a profile the line still prints, with zeros and "none".
    for (PlayerSkin skin : profile ? profile->OwnedSkins() : std::vector<PlayerSkin>{})
        skins += (skins.empty() ? "" : ",") + std::string(ToString(skin));
    const ScreenPilot::Ledger& books = series.books;
    return "series: runs=" + std::to_string(series.runs.size()) + " wins=" + std::to_string(series.Wins()) +
           " coins=" + std::to_string(profile ? profile->Coins() : 0) +
           " level=" + std::to_string(profile ? profile->Level() : 0) +
           " keys=" + std::to_string(profile ? profile->KeyAmount() : 0) +
           " skins=" + (skins.empty() ? "none" : skins) +
           " skin_screens=" + std::to_string(books.skinScreens) +
           " chest_visits=" + std::to_string(books.chestVisits) +
           " chests=" + std::to_string(books.chestsOpened) + (series.completed ? "" : " incomplete");
}
