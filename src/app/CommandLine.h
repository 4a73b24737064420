#pragma once
// The game's command line.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    // What to do.
    bool help = false;
    bool headless = false;
    bool checkLevels = false;  // --check-levels: read and initialise every level, then exit
    // Where data lives.
    std::string dataDir;   // --data-dir: overrides the data folder
    std::string assetsDir;  // --assets: the asset folder to read (default: the shipped assets)
    // Run control.
    std::optional<int> frames;  // --frames N: stop after N frames
    std::optional<unsigned> seed;  // --seed S: fixed random seed

    // Parses argv; on an error returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The --help text.
    static std::string Usage();
};
