#pragma once
// Runs the built game program (babyrun in the build tree) with a shell command line of options.

#include <string>
#include <vector>

namespace testing_support {

// Runs `babyrun <args>` with its standard error dropped; `lines` receives what it printed on
// standard output, line by line. The exit status, or -1 when it did not exit normally.
int RunProgram(const std::string& args, std::vector<std::string>& lines);

} // namespace testing_support
