#include "app/WebApp.h"

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "bot/Bot.h"
#include "bot/BotRun.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebStorage.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Character.h"

namespace {

constexpr const char* CANVAS = "#canvas";
// Folders of the page's file system: the data folder (the browser's storage is mounted on
// it) and the packed assets.
constexpr const char* DATA_FOLDER = "/data";
constexpr const char* ASSETS = "/assets";
// A simulation (--autoplay --headless) steps the game this long per animation frame at the
// fixed step, then draws once, so that a run takes seconds and can still be watched. After
// its result line the game ends as the desktop's does, saving what it holds.
constexpr double SIMULATION_SLICE_MS = 12.0;

struct WebGame {
    CommandLine cl;
    std::unique_ptr<engine::Engine> engine;
    engine::WebBackend* backend = nullptr;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<BotRun> run; // a simulation's run, until it ends
    std::string result;          // its result line, once it ended
    int framesPlayed = 0;
    bool over = false;
    int exitCode = 0;
    // The profile as the game left it, once it is over.
    int level = 0;
    int coins = 0;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// The game is over (the run of a simulation ended, or --frames passed): what it holds is
// saved and stored, and the page stops calling.
void Finish(WebGame& g, int code) {
    g.over = true;
    g.exitCode = code;
    if (const Profile* profile = Profile::Instance()) {
        g.level = profile->Level();
        g.coins = profile->Coins();
    }
    g.engine->Quit();
    engine::WebStorage::Persist();
    emscripten_cancel_main_loop();
}

void SimulationFrame(WebGame& g) {
    g.backend->DrawEveryStep(false);
    const double start = emscripten_get_now();
    bool going = true;
    do {
        going = g.run->Step();
    } while (going && emscripten_get_now() - start < SIMULATION_SLICE_MS);
    g.backend->Draw(*g.engine);
    if (going) return;
    const BotResult result = g.run->Finish();
    g.run.reset();
    g.result = result.Line();
    std::cout << g.result << std::endl;
    Finish(g, result.won ? 0 : 1);
}

void Frame() {
    WebGame& g = Game();
    if (g.over) return;
    if (g.run) {
        SimulationFrame(g);
        return;
    }
    g.engine->Step();
    ++g.framesPlayed;
    if (g.engine->QuitRequested() || (g.cl.frames && g.framesPlayed >= *g.cl.frames))
        Finish(g, g.engine->ExitCode());
}

void Start(engine::WebStorage::Opened opened) {
    WebGame& g = Game();
    if (opened == engine::WebStorage::Opened::InUse) {
        std::cerr << "babyrun: the game is already open in another tab of this browser; close that tab and "
                     "reload this one"
                  << std::endl;
        return;
    }
    std::string error;
    std::unique_ptr<engine::WebBackend> backend = engine::WebBackend::Create(CANVAS, error);
    if (!backend) {
        std::cerr << "babyrun: " << error << std::endl;
        return;
    }
    g.backend = backend.get();
    g.engine = std::make_unique<engine::Engine>(std::move(backend));
    // A tab has no quitting: Esc does not ask.
    StartGame(g.cl, false);
    if (g.cl.autoplay && g.cl.headless) {
        g.engine->SetFixedStep(1.0f / 60.0f);
        g.bot = std::make_unique<Bot>(g.cl.neverSteer ? Bot::Mode::NeverSteer : Bot::Mode::Steer);
        g.run = std::make_unique<BotRun>(*g.engine, *g.bot, &std::cout);
    } else if (g.cl.autoplay) {
        g.bot = std::make_unique<Bot>(Bot::Mode::Demo);
        g.bot->Attach(*g.engine);
    }
    emscripten_set_main_loop(Frame, 0, 0);
}

} // namespace

// What the page's tests read: frames drawn and when the first was, the run and the profile,
// and the copies to the browser's storage, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* babyrun_state() {
    static std::string text;
    const WebGame& g = Game();
    const Gameplay* run = Gameplay::Instance;
    const Character* snake = run ? run->Character() : nullptr;
    const engine::GameObject* head = snake ? snake->Head() : nullptr;
    const Profile* profile = Profile::Instance();
    const bool playing = run && run->IsPlaying();
    std::ostringstream json;
    json << "{\"drawn\":" << (g.backend ? g.backend->FramesDrawn() : 0)
         << ",\"firstFrameMs\":" << (g.backend ? g.backend->FirstFrameMilliseconds() : 0.0)
         << ",\"playing\":" << (playing ? "true" : "false")
         << ",\"headX\":" << (head ? head->GetTransform().LocalPosition().x : 0.0f)
         << ",\"level\":" << (profile ? profile->Level() : g.level)
         << ",\"coins\":" << (profile ? profile->Coins() : g.coins)
         << ",\"persisted\":" << engine::WebStorage::Persisted()
         << ",\"persistFailures\":" << engine::WebStorage::Failures()
         << ",\"persisting\":" << (engine::WebStorage::Busy() ? "true" : "false")
         << ",\"over\":" << (g.over ? "true" : "false") << ",\"exitCode\":" << g.exitCode << ",\"result\":\""
         << g.result << "\"}";
    text = json.str();
    return text.c_str();
}

int RunWebApp(const CommandLine& cl) {
    if (cl.checkLevels || !cl.screenshot.empty() || cl.runs) {
        std::cerr << "babyrun: --check-levels, --screenshot and --runs are for the desktop build\n";
        return 2;
    }
    WebGame& g = Game();
    g.cl = cl;
    const std::string folder = cl.dataDir.empty() ? DATA_FOLDER : cl.dataDir;
    engine::DataFolder::SetOverride(folder);
    engine::AssetFiles::SetRoots({cl.assetsDir.empty() ? std::string(ASSETS) : cl.assetsDir});
    if (cl.seed) engine::Random::Seed(*cl.seed);
    engine::WebStorage::Open(folder, Start);
    return 0;
}
