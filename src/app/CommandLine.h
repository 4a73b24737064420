#pragma once
// The game's command line.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    // What to do.
    bool help = false;
    bool headless = false;
    bool checkLevels = false; // --check-levels: read and initialise every level, then exit
    // --generate-level: a new level from the pattern files at --difficulty D (0 to 1), written
    // to --out FILE (or to standard output), then checked.
    bool generateLevel = false;
    float difficulty = 0.5f;
    std::string out;
    // Where data lives.
    std::string dataDir;   // --data-dir: overrides the data folder
    std::string assetsDir; // --assets: the asset folder to read (default: the shipped assets)
    // Run control.
    std::optional<int> frames;    // --frames N: stop after N frames
    std::optional<unsigned> seed; // --seed S: fixed random seed
    // The window.
    int width = 540;         // --width: window width in points
    int height = 960;        // --height: window height in points
    bool fullscreen = false; // --fullscreen
    // --msaa N: samples per pixel, 0 for none (default: 4, none on a software renderer).
    std::optional<int> msaa;
    // --full-redraw: every frame draws the whole view, even a still one.
    bool fullRedraw = false;
    // --no-far-meshes: every object drawn with its full mesh at every distance.
    bool noFarMeshes = false;
    // --screenshot FILE: render --frames frames (default 120) with a fixed step in a window and
    // write the last one as a PNG; --tap-at-frame N taps the screen at frame N (starts the run).
    std::string screenshot;
    std::optional<int> tapAtFrame;
    // Play and debug aids.
    bool autoplay = false;     // --autoplay: the bot plays (headless: one run and its result line)
    bool neverSteer = false;   // --never-steer: with --autoplay, the bot starts the run and never steers
    bool novice = false;       // --novice: with --autoplay, the bot plays with a beginner's limits
    std::optional<int> level;  // --level N: start on level N (the profile's level is set to it)
    bool debugOverlay = false; // --debug-overlay: show the developer overlay from the start
    bool verbose = false;      // --verbose: every log line on the console, the game's trace too
    // --perf-report: print what the run cost when it ends (see PerfReport.h).
    bool perfReport = false;
    // --perf-frames FILE: write every frame's figures to FILE when the run ends.
    std::string perfFrames;
    // Adverts: "house" shows the offline house advert, "none" only reports the requests.
    std::string ads = "house"; // --ads none|house
    // --runs K: with --autoplay, K runs (headless: through every screen; in a window: the demo's
    // runs, then the program ends).
    std::optional<int> runs;
    // --menu: start in the menu front-end's main menu (with --autoplay --headless the bot goes
    // through it into --runs levels, one by default).
    bool menu = false;

    // Parses argv; on an error returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The --help text, made from the options' table.
    static std::string Usage();
};

// One option of the command line, as the parser, --help and the tests read it.
struct CommandLineOption {
    // What follows the option's name.
    enum class Takes { Nothing, Text, Number, Decimal, Choice };

    const char* name;  // "--level"
    const char* alias; // "-h", or nullptr
    Takes takes;
    const char* argument; // its placeholder in --help ("N", "DIR"; "none|house" for a choice)
    const char* expected; // what the argument must be, for the error line ("a folder")
    long long min, max;   // a number's range (a decimal's too); a choice's words are the argument's
    const char* example;  // an argument the option accepts (for the tests)
    const char* needs;    // the option it goes with ("--autoplay"), or nullptr
    const char* help;     // its --help text; a '\n' starts a new line of it
    // Stores what was given: the text of the argument and, for a number, its value.
    void (*set)(CommandLine& cl, const std::string& text, long long number);
};

// Every option, in the order --help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();
