/*
 * Runs the program through the shell, which splits and unquotes `args`, and gathers its output
 * before cutting it into lines.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

int RunProgram(const std::string& args, std::vector<std::string>& lines) {
    const std::string command = std::string(BABYRUN_BINARY_DIR) + "/babyrun " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    // Lines longer than the buffer arrive in pieces and are joined here first.
    std::string text;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) text += buffer.data();
    const int status = pclose(pipe);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
