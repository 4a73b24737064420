#pragma once
// `babyrun --generate-level --difficulty D --out FILE`: a new level from the shipped pattern
// files, written as a level file and then checked the way --check-levels checks a level.

#include <iosfwd>
#include <string>

class LevelGeneration {
public:
    // Generates a level at `difficulty` (0 to 1) with the game's random stream as it stands,
    // writes it to `file`, reads what was written back and initialises it. Prints the check's
    // summary line ("FILE: 2 parts, length 465 m, ...") on out and returns 0; on a failure
    // prints its error line on err and returns 1 (a file that was written but does not load
    // stays, so it can be looked at). Without a file the level goes to out and the summary
    // line to err.
    static int Run(float difficulty, const std::string& file, std::ostream& out, std::ostream& err);
};
