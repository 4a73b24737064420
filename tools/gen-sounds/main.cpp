// Writes the game's sound effects and menu loop as 16-bit mono WAV files, all synthesised
// here from fixed recipes and seeds, so every run writes the same bytes.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Mixer.h"
#include "SoundRecipes.h"
#include "WavEncoder.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

constexpr std::string_view USAGE =
    "Usage: gen-sounds [--out DIR]\n"
    "Writes the game's sounds as 16-bit PCM mono WAV files at 44100 Hz.\n"
    "  --out DIR   folder to write into (default: assets/Sounds of the repository)\n"
    "  --help      show this text\n";

// What the command line asked for.
struct Options {
    bool help = false;
    std::optional<fs::path> out;
};

// Parses the arguments; an error message when they make no sense.
std::optional<Options> parseOptions(const std::vector<std::string_view>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            options.help = true;
        } else if (args[i] == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--out needs a folder";
                return std::nullopt;
            }
            options.out = fs::path(args[++i]);
        } else {
            error = "unknown argument: " + std::string(args[i]);
            return std::nullopt;
        }
    }
    return options;
}

// The first folder at or above `start` that holds this tool's sources.
std::optional<fs::path> findRepositoryRoot(fs::path start) {
    std::error_code ignored;
    for (fs::path dir = fs::absolute(start, ignored); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "tools" / "gen-sounds", ignored)) {
            return dir;
        }
        if (dir == dir.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

// Default output folder: assets/Sounds of the repository found from the working folder or,
// failing that, from where the executable lies.
std::optional<fs::path> defaultOutputFolder() {
    std::error_code ignored;
    std::optional<fs::path> root = findRepositoryRoot(fs::current_path(ignored));
    if (!root) {
        const fs::path exe = fs::read_symlink("/proc/self/exe", ignored);
        if (!exe.empty()) {
            root = findRepositoryRoot(exe.parent_path());
        }
    }
    if (!root) {
        return std::nullopt;
    }
    return *root / "assets" / "Sounds";
}

// Writes through a temporary file and a rename, so an interrupted run never leaves half a file.
bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY; }

// Renders, checks and writes every sound; false on the first failure.
bool writeAllSounds(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::cerr << "gen-sounds: cannot create " << folder << ": " << error.message() << "\n";
        return false;
    }
    std::printf("%-12s %8s %10s %10s\n", "file", "seconds", "peak dBFS", "RMS dBFS");
    for (const SoundRecipe& recipe : soundRecipes()) {
        const Signal signal = renderSound(recipe);
        const double seconds = static_cast<double>(signal.size()) / SAMPLE_RATE;
        if (seconds > recipe.maxSeconds) {
            std::cerr << "gen-sounds: " << recipe.key << " lasts " << seconds << " s, more than "
                      << recipe.maxSeconds << " s\n";
            return false;
        }
        const fs::path path = folder / (std::string(recipe.key) + ".wav");
        if (!writeFile(path, encodeWav(signal))) {
            std::cerr << "gen-sounds: cannot write " << path << "\n";
            return false;
        }
        std::printf("%-12s %8.3f %10.2f %10.2f\n", std::string(recipe.key).c_str(), seconds,
                    decibels(peakOf(signal)), decibels(rmsOf(signal)));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> options = parseOptions(args, error);
    if (!options) {
        std::cerr << "gen-sounds: " << error << "\n" << USAGE;
        return 2;
    }
    if (options->help) {
        std::cout << USAGE;
        return 0;
    }
    const std::optional<fs::path> folder = options->out ? options->out : defaultOutputFolder();
    if (!folder) {
        std::cerr << "gen-sounds: repository not found from here; pass --out DIR\n";
        return 2;
    }
    return writeAllSounds(*folder) ? 0 : 1;
}
