#include "app/App.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "app/PerfReport.h"
#include "app/SceneList.h"
#include "app/SkinModels.h"
#include "art/ElementTemplates.h"
#include "art/baby/ArtCharacters.h"
#include "bot/Bot.h"
#include "bot/BotRun.h"
#include "bot/BotSeries.h"
#include "bot/MenuSeries.h"
#include "menu/MenuScenes.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/RenderWorld.h"
#include "profile/Profile.h"
#include "run/GameDebug.h"
#include "run/Gameplay.h"
#include "screens/QuitDialog.h"
#include "screens/ScreenSounds.h"
#include "services/Ads.h"
#include "services/HouseAdvert.h"
#ifdef BABYRUN_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif
#include "levelgen/LevelGeneration.h"
#include "track/LevelCheck.h"

namespace {

// Exit status when another instance of the game holds the data folder.
constexpr int EXIT_IN_USE = 3;

// --check-levels and --generate-level: level files read and initialised on the headless
// backend, with the same kinds the game registers (skins and scenery, then the elements).
int WithLevelKinds(const std::function<int()>& work) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    SkinModels::Register();
    ElementTemplates::Register();
    return work();
}

// The window, or nullptr with the reason (no display, no GL 3.3).
std::unique_ptr<engine::Backend> OpenWindow(const CommandLine& cl, std::string& error) {
#ifdef BABYRUN_HAVE_SDL
    // Without a desktop session SDL would fall back to drawing nowhere (off screen), and the
    // game would play unseen until killed.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    engine::SdlBackendOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = cl.fullscreen;
    if (cl.msaa) options.msaaSamples = *cl.msaa;
    options.stillLayer = !cl.fullRedraw;
    options.farMeshes = !cl.noFarMeshes;
    return engine::SdlBackend::Create(options, error);
#else
    (void)cl;
    error = "this build has no window backend";
    return nullptr;
#endif
}

// --screenshot: a fixed number of frames at a fixed step, an optional tap, then the PNG.
int TakeScreenshot(engine::Engine& engine, const CommandLine& cl) {
#ifdef BABYRUN_HAVE_SDL
    auto* window = static_cast<engine::SdlBackend*>(&engine.GetBackend());
    engine.SetFixedStep(1.0f / 60.0f);
    const int frames = cl.frames.value_or(120);
    for (int f = 1; f <= frames && !engine.QuitRequested(); ++f) {
        // A tap in the lower middle of the screen, away from the interface's controls.
        engine::InputState& input = engine::Input::State();
        if (cl.tapAtFrame && f == *cl.tapAtFrame) {
            input.SetMousePosition(
                {engine.GetBackend().ScreenWidth() * 0.5f, engine.GetBackend().ScreenHeight() * 0.3f});
            input.SetMouseButton(0, true);
        } else if (cl.tapAtFrame && f == *cl.tapAtFrame + 2) {
            input.SetMouseButton(0, false);
        }
        engine.Step();
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!window->CaptureFrame(rgba, w, h) || !engine::SdlBackend::WritePng(cl.screenshot, rgba, w, h)) {
        std::cerr << "babyrun: could not write the screenshot " << cl.screenshot << "\n";
        return 1;
    }
    std::cout << "screenshot: " << cl.screenshot << " (" << w << "x" << h << ", " << frames << " frames)\n";
    return 0;
#else
    (void)engine;
    (void)cl;
    return 1;
#endif
}

// --level N: the run is set up from the profile's level, so the profile starts there.
void StartOnLevel(int level) {
    if (Profile* profile = Profile::Instance()) profile->SetLevel(level);
}

// --debug-overlay: every game scene (one per run) shows its overlay from the start.
void ShowDebugOverlayEveryRun() {
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        if (scene.BuildIndex() != 0) return;
        const GameDebug* debug = engine::FindObjectOfType<GameDebug>(true);
        if (debug && debug->panel) debug->panel->SetActive(true);
    });
}

// --ads: the house advert behind the advert facade, or none (requests reported, nothing shown).
void UseAdverts(const std::string& ads) {
    if (ads != "house") return;
    if (Ads* facade = Ads::Instance()) facade->SetProvider(std::make_unique<HouseAdvert>());
}

// --autoplay --headless --runs K: K runs through every screen; the exit status says whether
// the series got through.
int PlaySeries(engine::Engine& engine, int runs) {
    const SeriesResult series = BotSeries::Play(engine, runs, &std::cout);
    std::cout << BotSeries::Summary(series) << std::endl;
    return series.completed ? 0 : 1;
}

// --menu --autoplay --headless: the bot goes through the menu front-end into `levels`
// levels; the exit status says whether all of them were played.
int PlayMenuSeries(engine::Engine& engine, int levels) {
    const MenuSeriesResult series = MenuSeries::Play(engine, levels, &std::cout);
    std::cout << MenuSeries::Summary(series) << std::endl;
    return series.completed ? 0 : 1;
}

// --autoplay --headless: one run by the bot; the exit status says whether it was won.
int PlayOneRun(engine::Engine& engine, const CommandLine& cl) {
    Bot bot(cl.neverSteer ? Bot::Mode::NeverSteer : Bot::Mode::Steer,
            cl.novice ? BotSkill::Novice() : BotSkill::Expert(), cl.seed.value_or(0));
    const BotResult result = BotRun::Play(engine, bot, &std::cout);
    std::cout << result.Line() << std::endl;
    return result.won ? 0 : 1;
}

// Whether a run plays, frame by frame, and how many runs have ended.
class RunCounter {
public:
    // After a frame: whether a run is playing now.
    bool Observe() {
        const Gameplay* run = Gameplay::Instance;
        const bool playing = run && run->IsPlaying();
        if (wasPlaying && !playing) ++ended;
        wasPlaying = playing;
        return playing;
    }
    int Ended() const { return ended; }

private:
    bool wasPlaying = false;
    int ended = 0;
};

PerfReport::FrameFacts FrameFacts(engine::Engine& engine, bool playing) {
    const auto* render = engine.FindModule<engine::RenderWorld>();
    return {render ? render->stats.drawCalls : 0, render ? render->stats.triangles : 0, playing};
}

// One instance a data folder: a second one would overwrite the first one's saves unseen. False
// when another instance holds it (said in one line); a folder that cannot be locked is played
// on with a warning.
bool ClaimDataFolder() {
    const engine::DataFolder::Claim claim = engine::DataFolder::ClaimForThisProcess();
    switch (claim.state) {
        case engine::DataFolder::Claim::State::Held:
            return true;
        case engine::DataFolder::Claim::State::InUse:
            std::cerr << "babyrun: another instance of the game"
                      << (claim.holder > 0 ? " (process " + std::to_string(claim.holder) + ")"
                                           : std::string())
                      << " is using the data folder " << engine::DataFolder::Path().string()
                      << "; close it first, or give this one another folder with --data-dir\n";
            return false;
        case engine::DataFolder::Claim::State::Unlocked:
            engine::Log::Warning(engine::Format(
                "The data folder {0} cannot be locked ({1}); a second instance of the game on it would "
                "overwrite this one's saves",
                engine::DataFolder::Path(), claim.reason));
            return true;
    }
    return true;
}

} // namespace

void StartGame(const CommandLine& cl, bool askBeforeQuitting) {
    RegisterScenes();
    // Esc asks before quitting, on every screen.
    if (askBeforeQuitting) QuitDialog::Install();
    if (cl.debugOverlay) ShowDebugOverlayEveryRun();
    engine::SceneManager::LoadScene(cl.menu ? std::string(MenuScenes::MENU) : SceneName(0));
    // The screens' clicks and music (the music among the objects that outlive the scenes).
    ScreenSounds::Install();
    // After the load, which gives the profile its creation (it reads the save then); the run
    // reads the level at its first frame.
    if (cl.level) StartOnLevel(*cl.level);
    UseAdverts(cl.ads);
}

int RunApp(const CommandLine& given) {
    CommandLine cl = given;
    if (cl.verbose) engine::Log::SetVerbose(true);
    if (!cl.dataDir.empty()) engine::DataFolder::SetOverride(cl.dataDir);
    if (!cl.assetsDir.empty()) engine::AssetFiles::SetRoots({cl.assetsDir});
    if (cl.seed) engine::Random::Seed(*cl.seed);
    if (cl.checkLevels) return WithLevelKinds([] { return LevelCheck::Run(std::cout, std::cerr); });
    if (cl.generateLevel)
        return WithLevelKinds(
            [&] { return LevelGeneration::Run(cl.difficulty, cl.out, std::cout, std::cerr); });
    if (!ClaimDataFolder()) return EXIT_IN_USE;
    // The whole log of this run, and of the two before it, in the data folder.
    engine::LogFile::Open(engine::DataFolder::Path(),
                          cl.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

    std::unique_ptr<engine::Backend> backend;
    if (!cl.headless) {
        std::string error;
        backend = OpenWindow(cl, error);
        if (!backend) {
            if (!cl.screenshot.empty()) {
                std::cerr << "babyrun: cannot open a window for the screenshot: " << error << "\n";
                return 1;
            }
            // Nothing to show the game on: the bot plays level 1 so the run can still be seen
            // in the log (a newcomer's `make run` on a machine without a display).
            std::cerr << "babyrun: no display (" << error << "); playing level 1 headless with the bot\n";
            if (!cl.autoplay && !cl.frames) {
                cl.autoplay = true;
                if (!cl.level) cl.level = 1;
            }
        }
    }
    const bool windowed = static_cast<bool>(backend);
    if (!backend) {
        auto headless = std::make_unique<engine::HeadlessBackend>();
        headless->KeepRecords(false);
        backend = std::move(headless);
    }

    engine::Engine engine(std::move(backend));
    StartGame(cl, true);
    // In a window the bot plays as a demo, run after run (also through a screenshot's frames).
    Bot demo(Bot::Mode::Demo);
    if (cl.autoplay && windowed) demo.Attach(engine);
    if (!cl.screenshot.empty()) {
        const int code = TakeScreenshot(engine, cl);
        engine.Quit();
        return code != 0 ? code : engine.ExitCode();
    }
    // Headless runs are simulations: a fixed step, as fast as the machine goes. A window
    // plays until it is closed (or --frames have passed), paced by the display.
    if (!windowed) engine.SetFixedStep(1.0f / 60.0f);
    if (cl.autoplay && !windowed) {
        const int code = cl.menu   ? PlayMenuSeries(engine, cl.runs.value_or(1))
                         : cl.runs ? PlaySeries(engine, *cl.runs)
                                   : PlayOneRun(engine, cl);
        engine.Quit();
        return code;
    }
    const int frames = cl.frames.value_or(windowed ? 0 : 600);
    const bool measure = cl.perfReport || !cl.perfFrames.empty();
    PerfReport perf;
    RunCounter runs;
    for (int f = 0; (frames == 0 || f < frames) && !engine.QuitRequested(); ++f) {
        if (measure) perf.BeginFrame();
        engine.Step();
        // In a window the menu's character pictures are drawn on another thread from the
        // first frame on, so that the menu opens without waiting for them and the first
        // picture without waiting for their poses.
        if (f == 0 && windowed) ArtCharacters::PrepareSprites();
        const bool playing = runs.Observe();
        if (measure) perf.EndFrame(FrameFacts(engine, playing));
        // --runs in a window: the demo's runs are over.
        if (cl.runs && runs.Ended() >= *cl.runs) break;
        if (windowed) engine.GetBackend().WaitForNextFrame();
    }
    engine.Quit();
    if (cl.perfReport) std::cout << perf.Summary() << std::endl;
    if (!cl.perfFrames.empty() && !perf.WriteFrames(cl.perfFrames)) {
        std::cerr << "babyrun: could not write the frame figures to " << cl.perfFrames << "\n";
        return 1;
    }
    return engine.ExitCode();
}
