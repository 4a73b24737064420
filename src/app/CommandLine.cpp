/*
 * Turns the program's arguments into a CommandLine, and prints the help, both from one table of
 * options. An entry holds the option's names, the kind and range of its value, the option it needs
 * beside it, its help text and a setter. Parse goes through the arguments from left to right,
 * finds each in the table, checks its value and lets the setter write it. Rules between options
 * are checked only after that, so the order of the arguments doesn't matter to them. The first
 * problem ends the parse with a message and no CommandLine.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"

namespace {

using Takes = CommandLineOption::Takes;

// Width of the option column of --help, and the gap before the text.
constexpr size_t OPTION_COLUMN = 18;
// Usage counts this gap as one column when it indents the further lines of a help text, so a wider
// gap needs a change there too.
constexpr const char* HELP_GAP = " ";

// The whole text has to be the number: "12x" stops before the end and is refused, and so are an
// empty text, a leading space or plus sign, and a value too large for long long.
bool ParseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A decimal number, the whole text of it ("0.35", "1").
bool ParseDecimal(const std::string& text, float& out) {
    // strtof skips leading blanks, and for an empty text it stops where it began, which the end
    // check below would take for a complete 0. The cast is needed because isspace is undefined for
    // negative char values.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan", and gives infinity on overflow, hence the finite check. A
    // nan would otherwise pass the range test in Parse, since every comparison with it is false.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Whether `text` is one of the words of a choice ("none|house").
bool IsChoice(const std::string& text, const std::string& words) {
    std::istringstream in(words);
    // Splits at the bars and compares whole words: for "none|house", "house" matches, but "hou"
    // and "none|house" itself do not.
    for (std::string word; std::getline(in, word, '|');)
        if (word == text) return true;
    return false;
}

// Options of the same kind, shortened.
using Setter = void (*)(CommandLine&, const std::string&, long long);
// A flag has no argument, so Parse takes no further text for it and calls the setter with the flag
// as typed and 0.
CommandLineOption Flag(const char* name, const char* help, Setter set, const char* needs = nullptr,
                       const char* alias = nullptr) {
    return {name, alias, Takes::Nothing, nullptr, nullptr, 0, 0, nullptr, needs, help, set};
}
// The range stays 0 to 0 because Parse looks at it for numbers and decimals only. There is no
// parameter for a partner option, so a text option that needs one is written out in full in the
// table, as --out is.
CommandLineOption Text(const char* name, const char* argument, const char* expected, const char* example,
                       const char* help, Setter set) {
    return {name, nullptr, Takes::Text, argument, expected, 0, 0, example, nullptr, help, set};
}
// Both ends of the range are accepted. Parse tests it before the setter runs, so choose limits
// that fit the field the setter casts to.
CommandLineOption Number(const char* name, const char* argument, const char* expected, long long min,
                         long long max, const char* example, const char* help, Setter set,
                         const char* needs = nullptr) {
    return {name, nullptr, Takes::Number, argument, expected, min, max, example, needs, help, set};
}

// The option's name column of --help ("-h, --help", "--level N").
std::string Label(const CommandLineOption& o) {
    // The short name comes first, while an option without an alias starts at the same column with
    // its long name.
    std::string label = o.alias ? std::string(o.alias) + ", " + o.name : std::string(o.name);
    if (o.argument) label += std::string(" ") + o.argument;
    return label;
}

} // namespace

// The table is built on the first call and then stays unchanged until the program ends, so Parse
// can keep pointers to its entries. Its order is the order of the help text.
const std::vector<CommandLineOption>& CommandLineOptions() {
    using CL = CommandLine;
    using S = const std::string&;
    // The setters capture nothing, which lets them convert to plain function pointers. They report
    // no errors, as the value has been checked by then. A setter is handed only the text and a
    // whole number, so --difficulty reads its decimal from the text a second time.
    static const std::vector<CommandLineOption> OPTIONS = {
        Flag(
            "--help", "show this text and exit", [](CL& cl, S, long long) { cl.help = true; }, nullptr, "-h"),
        Flag("--headless", "run without a window", [](CL& cl, S, long long) { cl.headless = true; }),
        Flag("--verbose",
             "print every log line on the console (otherwise only warnings and errors;\n"
             "the whole log of the last three runs is in log.txt, log.1.txt and\n"
             "log.2.txt in the data folder)",
             [](CL& cl, S, long long) { cl.verbose = true; }),
        Flag("--check-levels",
             "read and initialise every level of the asset folder, print one line\n"
             "per level, and exit non-zero with the error line of a broken one",
             [](CL& cl, S, long long) { cl.checkLevels = true; }),
        Flag("--generate-level",
             "write a new level made from the pattern files (assets/Patterns) at the\n"
             "--difficulty to the --out file (or to standard output), check it as\n"
             "--check-levels does, print its summary line and exit (non-zero with the\n"
             "error line when the level does not load); --seed picks another level\n"
             "of the same difficulty",
             [](CL& cl, S, long long) { cl.generateLevel = true; }),
        {"--difficulty", nullptr, Takes::Decimal, "D", "a difficulty from 0 to 1", 0, 1, "0.35",
         "--generate-level",
         "with --generate-level: from 0 (the easiest patterns) to 1 (the\n"
         "hardest; default 0.5)",
         [](CL& cl, S text, long long) { ParseDecimal(text, cl.difficulty); }},
        {"--out", nullptr, Takes::Text, "FILE", "a file name", 0, 0, "Level31.json", "--generate-level",
         "with --generate-level: the level file to write (e.g.\n"
         "assets/Levels/Level31.json)",
         [](CL& cl, S text, long long) { cl.out = text; }},
        Text("--data-dir", "DIR", "a folder", "/tmp/babyrun",
             "keep the profile and settings in DIR (default: $XDG_DATA_HOME/babyrun,\n"
             "or ~/.local/share/babyrun; the environment variable BABYRUN_DATA_DIR also works);\n"
             "one game a folder: a second one on the same folder says so and exits\n"
             "with status 3",
             [](CL& cl, S text, long long) { cl.dataDir = text; }),
        Text("--assets", "DIR", "a folder", "assets",
             "read levels, sounds and other data from DIR (default: the shipped assets)",
             [](CL& cl, S text, long long) { cl.assetsDir = text; }),
        Number("--frames", "N", "a frame count", 1, 100000000, "120", "stop after N frames",
               [](CL& cl, S, long long n) { cl.frames = int(n); }),
        Number("--width", "W", "a size in points (64 to 8192)", 64, 8192, "540",
               "window width in points (default 540)", [](CL& cl, S, long long n) { cl.width = int(n); }),
        Number("--height", "H", "a size in points (64 to 8192)", 64, 8192, "960",
               "window height in points (default 960)", [](CL& cl, S, long long n) { cl.height = int(n); }),
        Flag("--fullscreen", "start in fullscreen (F11 toggles it while playing)",
             [](CL& cl, S, long long) { cl.fullscreen = true; }),
        Number("--msaa", "N", "a sample count (0 to 16)", 0, 16, "4",
               "multisampling with N samples per pixel, 0 for none (default 4, or\n"
               "none when the GL renderer draws in software)",
               [](CL& cl, S, long long n) { cl.msaa = int(n); }),
        Flag("--full-redraw",
             "draw the whole 3D view every frame, even while it holds still (by\n"
             "default a still view is kept as an image and only what moves is drawn)",
             [](CL& cl, S, long long) { cl.fullRedraw = true; }),
        Flag("--no-far-meshes",
             "draw every object with its full mesh at every distance (by default\n"
             "babies and finish balloons far from the camera draw a lighter one)",
             [](CL& cl, S, long long) { cl.noFarMeshes = true; }),
        Text("--screenshot", "FILE", "a PNG file name", "shot.png",
             "render the frames of --frames (default 120) at a fixed step in a window\n"
             "and write the last one to FILE as a PNG, then exit (with --autoplay\n"
             "the bot plays through those frames)",
             [](CL& cl, S text, long long) { cl.screenshot = text; }),
        Number(
            "--tap-at-frame", "N", "a frame number", 1, 100000000, "30",
            "with --screenshot: tap the screen at frame N (starts the run)",
            [](CL& cl, S, long long n) { cl.tapAtFrame = int(n); }, "--screenshot"),
        Flag("--perf-report",
             "when the run ends, print the time to the first frame, the frame work\n"
             "time (median, 95th percentile), draw calls, triangles, heap allocations\n"
             "per frame and peak memory",
             [](CL& cl, S, long long) { cl.perfReport = true; }),
        Text("--perf-frames", "FILE", "a file", "frames.csv",
             "when the run ends, write those figures of every frame to FILE, one\n"
             "line a frame (comma-separated, with a header line)",
             [](CL& cl, S text, long long) { cl.perfFrames = text; }),
        Number("--seed", "S", "a seed (0 to 4294967295)", 0, 4294967295LL, "7", "use a fixed random seed",
               [](CL& cl, S, long long n) { cl.seed = unsigned(n); }),
        Flag("--autoplay",
             "the bot plays: with --headless one run at a fixed step, a progress bar,\n"
             "then \"result: win|lose level=N played=P babies=B gems=G xcount=X\n"
             "frames=F sim_us_per_frame=U rss_kb=M\" (exit status 0 for a win, 1 for a\n"
             "loss; N is the profile's level, P the level file played, which past the last\n"
             "designed level is drawn at random; U is the processor time of a frame in µs,\n"
             "M the resident memory); in a window,\n"
             "a demo that plays run after run",
             [](CL& cl, S, long long) { cl.autoplay = true; }),
        Flag(
            "--never-steer",
            "with --autoplay: start the run and never steer (checks that a level is\n"
            "not won by holding the centre line)",
            [](CL& cl, S, long long) { cl.neverSteer = true; }, "--autoplay"),
        Flag(
            "--novice",
            "with --autoplay: the bot plays like a beginner, reacting 250 ms late,\n"
            "steering a few tenths of a metre off and looking only 12 m ahead; --seed\n"
            "changes its mistakes",
            [](CL& cl, S, long long) { cl.novice = true; }, "--autoplay"),
        Number("--level", "N", "a level number (1 to 100000)", 1, 100000, "12",
               "start on level N (sets the profile's level)",
               [](CL& cl, S, long long n) { cl.level = int(n); }),
        Flag("--debug-overlay",
             "show the developer overlay (frame time, level buttons) from the start;\n"
             "F3 toggles it",
             [](CL& cl, S, long long) { cl.debugOverlay = true; }),
        Number(
            "--runs", "K", "a run count (1 to 100000)", 1, 100000, "20",
            "with --autoplay --headless: K runs in a row through every screen\n"
            "(collecting plainly, claiming skins, opening chests), one result line\n"
            "per run and a closing \"series:\" line (exit status 0 when all K ran);\n"
            "with --autoplay in a window: the demo plays K runs, then the program ends",
            [](CL& cl, S, long long n) { cl.runs = int(n); }, "--autoplay"),
        Flag("--menu",
             "start in the menu front-end's main menu (its cash, levels and characters\n"
             "are kept in settings.json; the profile is left as it is); with --autoplay\n"
             "--headless the bot goes through the menu and the level selection into\n"
             "--runs levels (default 1) with the front-end's panels, one result line\n"
             "per level and a closing \"menu-series:\" line (exit status 0 when all ran)",
             [](CL& cl, S, long long) { cl.menu = true; }),
        {"--ads", nullptr, Takes::Choice, "none|house", "none or house", 0, 0, "none", nullptr,
         "adverts: the offline house advert, a card with a 5-second countdown\n"
         "(default), or none at all (requests are only reported, rewards never pay)",
         [](CL& cl, S text, long long) { cl.ads = text; }},
    };
    return OPTIONS;
}

// Expects the options alone, without the program's name in front, since the first entry is looked
// up like the others. When an option is repeated, its setter runs again and the later value
// replaces the earlier one. The error text is written only on failure.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Remembers which options were named, because a field of the CommandLine alone may not tell a
    // given value from a default.
    std::vector<const CommandLineOption*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const CommandLineOption* option = nullptr;
        for (const CommandLineOption& o : CommandLineOptions())
            if (a == o.name || (o.alias && a == o.alias)) option = &o;
        // Names are compared in full, so a shortened "--lev" or a joined "--level=3" ends here; a
        // value has to be an argument of its own.
        if (!option) {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        given.push_back(option);
        if (option->takes == Takes::Nothing) {
            option->set(cl, a, 0);
            continue;
        }
        // The option was the last argument, so there is nothing to read as its value.
        if (i + 1 >= args.size()) {
            error = a + " needs " + option->expected;
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, and the loop skips it. "--out
        // --seed" therefore takes "--seed" as the file name, while "--level --seed" fails as a
        // number.
        const std::string& text = args[++i];
        long long n = 0;
        // An empty text would read as the option not given (the default folder, no screenshot).
        float d = 0.0f;
        // The checks also do the reading: ParseNumber fills n before the range is compared, and
        // ParseDecimal does the same with d. With "--width 63" the number reads well but lies
        // below 64, so it is refused; 64 itself passes.
        const bool refused = (option->takes == Takes::Text && text.empty()) ||
                             (option->takes == Takes::Number &&
                              (!ParseNumber(text, n) || n < option->min || n > option->max)) ||
                             (option->takes == Takes::Decimal &&
                              (!ParseDecimal(text, d) || d < float(option->min) || d > float(option->max))) ||
                             (option->takes == Takes::Choice && !IsChoice(text, option->argument));
        if (refused) {
            // The message for that case reads: --width needs a size in points (64 to 8192), got
            // '63'.
            error = engine::Format("{0} needs {1}, got '{2}'", a, option->expected, text);
            return std::nullopt;
        }
        // For texts, decimals and choices n is still 0, and their setters use the text instead.
        option->set(cl, text, n);
    }
    // This waits until all arguments are read, so "--tap-at-frame 30 --screenshot shot.png" works
    // in either order.
    for (const CommandLineOption* option : given) {
        if (!option->needs) continue;
        const bool partner = std::any_of(given.begin(), given.end(), [&](const CommandLineOption* o) {
            // The view makes this a comparison of characters instead of pointers. Only the long
            // name is compared, so an entry's needs must hold the long name, never an alias.
            return std::string_view(o->name) == option->needs;
        });
        if (!partner) {
            error = std::string(option->name) + " goes with " + option->needs;
            return std::nullopt;
        }
    }
    // From here on come the rules the table can't express: needs names an option that must be
    // present, not one that must be absent, and it can't depend on a third option.
    if (cl.menu && cl.level) {
        error =
            "--level picks the game's own level; the menu front-end keeps its own (leave out one of them)";
        return std::nullopt;
    }
    // The demo in a window is for the game's own front-end, while --menu alone or --autoplay alone
    // may still have a window.
    if (cl.menu && cl.autoplay && !cl.headless) {
        error = "--menu with --autoplay goes with --headless";
        return std::nullopt;
    }
    // Both have passed the partner check by now, so --autoplay is present and only the clash
    // between the two is left to catch.
    if (cl.novice && cl.neverSteer) {
        error = "--novice and --never-steer are two different bots; pick one";
        return std::nullopt;
    }
    return cl;
}

// The option lines come from the same table Parse reads, so a new entry shows up here by itself;
// only the opening and closing texts are written by hand.
std::string CommandLine::Usage() {
    std::string text =
        "Usage: babyrun [options]\n\n"
        "Steer a snake of babies down the road: drag with the mouse or a finger (or the arrow keys).\n\n"
        "Options:\n";
    // Two blanks before the name, 18 for the name column and 1 for the gap: continued help lines
    // start after 21 blanks, right under the first one.
    const std::string indent(2 + OPTION_COLUMN + 1, ' ');
    for (const CommandLineOption& o : CommandLineOptions()) {
        std::string label = Label(o);
        // Pads a short label and never cuts a long one: "--level N" has 9 characters and gets 9
        // blanks. A label over 18 would push only its own first help line to the right.
        label.resize(std::max(label.size(), OPTION_COLUMN), ' ');
        text += "  " + label + HELP_GAP;
        // Help texts carry their own line breaks and are not wrapped here; the indent is added
        // after each break.
        for (const char* c = o.help; *c; ++c) text += *c == '\n' ? "\n" + indent : std::string(1, *c);
        text += "\n";
    }
    text +=
        "\nThe browser build (make web) takes the same options from the page's address, "
        "\"?level=3&autoplay\"\n"
        "for --level 3 --autoplay; --check-levels, --screenshot and --runs are for the desktop only.\n";
    return text;
}
