#pragma once
// The game program of this build tree, started as a player or a script starts it: its own
// process, its own arguments, no shell in between.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

struct ProgramOutput {
    int status = -1;                // exit status; -1 when a signal ended it
    std::vector<std::string> lines; // what it printed on stdout, line by line
    std::string errors;             // what it printed on stderr
};

// babyrun of this build tree (the sanitizer tree's tests start the sanitizer build).
std::string ProgramPath();
// Runs the program to its end.
ProgramOutput RunProgram(const std::vector<std::string>& args);
// Starts the program with its output thrown away and gives back its process id (-1 when it
// could not be started).
pid_t StartProgram(const std::vector<std::string>& args);
// A whole number from the environment, or `fallback` when the variable is unset or not one.
int EnvironmentNumber(const char* name, int fallback);

} // namespace testing_support
