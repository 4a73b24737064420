#pragma once

#include <iosfwd>
#include <string>

#include "platform/core/GameObject.h"

// The level check of `babyrun --check-levels`: reads and initialises every level of the
// resource store in a scene of the running engine and prints what each one holds.
class LevelCheck {
public:
    // One line per level on out ("Level3: 4 parts, length 141 m, 4 elements (GroupElement 4)");
    // each failure as its error line on err. Levels must be numbered 1 to N without gaps.
    // Returns the process exit code: 0 when every level is sound, 1 otherwise (also when
    // there is no level at all).
    static int Run(std::ostream& out, std::ostream& err);
    // Reads and initialises level n; its summary line, or false with the error line.
    static bool CheckLevel(int level, std::string& summary, std::string& error);
    // Initialises a copy of a level template in a scene; the summary line begins with `name`
    // ("Level3: 4 parts, ..."), and the error line, when the template cannot be copied, with
    // `file`.
    static bool CheckTree(const engine::GameObject& tree, const std::string& name, const std::string& file,
                          std::string& summary, std::string& error);
};
