#include "app/CommandLine.h"

#include <charconv>

namespace {

bool ParseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](const char* what, long long min, long long max, long long& out) {
            const std::string* v = value(what);
            if (!v) return false;
            if (!ParseNumber(*v, out) || out < min || out > max) {
                error = a + " needs " + what + ", got '" + *v + "'";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "-h" || a == "--help") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--check-levels") {
            cl.checkLevels = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            cl.assetsDir = *v;
        } else if (a == "--frames") {
            if (!number("a frame count", 1, 100000000, n)) return std::nullopt;
            cl.frames = int(n);
        } else if (a == "--width" || a == "--height") {
            if (!number("a size in points (64 to 8192)", 64, 8192, n)) return std::nullopt;
            (a == "--width" ? cl.width : cl.height) = int(n);
        } else if (a == "--perf-report") {
            cl.perfReport = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--msaa") {
            if (!number("a sample count (0 to 16)", 0, 16, n)) return std::nullopt;
            cl.msaa = int(n);
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file name");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--tap-at-frame") {
            if (!number("a frame number", 1, 100000000, n)) return std::nullopt;
            cl.tapAtFrame = int(n);
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--never-steer") {
            cl.neverSteer = true;
        } else if (a == "--level") {
            if (!number("a level number (1 to 100000)", 1, 100000, n)) return std::nullopt;
            cl.level = int(n);
        } else if (a == "--debug-overlay") {
            cl.debugOverlay = true;
        } else if (a == "--ads") {
            const std::string* v = value("none or house");
            if (!v) return std::nullopt;
            if (*v != "none" && *v != "house") {
                error = a + " needs none or house, got '" + *v + "'";
                return std::nullopt;
            }
            cl.ads = *v;
        } else if (a == "--runs") {
            if (!number("a run count (1 to 100000)", 1, 100000, n)) return std::nullopt;
            cl.runs = int(n);
        } else if (a == "--seed") {
            if (!number("a seed (0 to 4294967295)", 0, 4294967295LL, n)) return std::nullopt;
            cl.seed = unsigned(n);
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (cl.neverSteer && !cl.autoplay) {
        error = "--never-steer goes with --autoplay";
        return std::nullopt;
    }
    if (cl.runs && !cl.autoplay) {
        error = "--runs goes with --autoplay";
        return std::nullopt;
    }
    if (cl.tapAtFrame && cl.screenshot.empty()) {
        error = "--tap-at-frame goes with --screenshot";
        return std::nullopt;
    }
    return cl;
}

std::string CommandLine::Usage() {
    return R"(Usage: babyrun [options]

Steer a snake of babies down the road: drag with the mouse or a finger (or the arrow keys).

Options:
  -h, --help         show this text and exit
  --headless         run without a window
  --check-levels     read and initialise every level of the asset folder, print one line
                     per level, and exit non-zero with the error line of a broken one
  --data-dir DIR     keep the profile and settings in DIR (default: $XDG_DATA_HOME/babyrun,
                     or ~/.local/share/babyrun; the environment variable BABYRUN_DATA_DIR also works);
                     one game a folder: a second one on the same folder says so and exits
                     with status 3
  --assets DIR       read levels, sounds and other data from DIR (default: the shipped assets)
  --frames N         stop after N frames
  --width W          window width in points (default 540)
  --height H         window height in points (default 960)
  --fullscreen       start in fullscreen (F11 toggles it while playing)
  --msaa N           multisampling with N samples per pixel, 0 for none (default 4, or
                     none when the GL renderer draws in software)
  --screenshot FILE  render the frames of --frames (default 120) at a fixed step in a window
                     and write the last one to FILE as a PNG, then exit (with --autoplay
                     the bot plays through those frames)
  --tap-at-frame N   with --screenshot: tap the screen at frame N (starts the run)
  --perf-report      when the run ends, print the time to the first frame, the frame work
                     time (median, 95th percentile), draw calls, triangles and peak memory
  --seed S           use a fixed random seed
  --autoplay         the bot plays: with --headless one run at a fixed step, a progress bar,
                     then "result: win|lose level=N babies=B gems=G xcount=X frames=F
                     sim_us_per_frame=U rss_kb=M" (exit status 0 for a win, 1 for a loss;
                     U is the simulation time per frame, M the resident memory); in a window,
                     a demo that plays run after run
  --never-steer      with --autoplay: start the run and never steer (checks that a level is
                     not won by holding the centre line)
  --level N          start on level N (sets the profile's level)
  --debug-overlay    show the developer overlay (frame time, level buttons) from the start;
                     F3 toggles it
  --runs K           with --autoplay --headless: K runs in a row through every screen
                     (collecting plainly, claiming skins, opening chests), one result line
                     per run and a closing "series:" line (exit status 0 when all K ran)
  --ads none|house   adverts: the offline house advert, a card with a 5-second countdown
                     (default), or none at all (requests are only reported, rewards never pay)

The browser build (make web) takes the same options from the page's address, "?level=3&autoplay"
for --level 3 --autoplay; --check-levels, --screenshot and --runs are for the desktop only.
)";
}
