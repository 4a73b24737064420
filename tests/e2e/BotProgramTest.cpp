// The real program with the bot: one run headless, printing its progress bar and a final
// result line of the documented form.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Runs the program and gives back what it printed and its exit status.
int RunProgram(const std::string& args, std::vector<std::string>& lines) {
    const std::string command = std::string(BABYRUN_BINARY_DIR) + "/babyrun " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    std::string text;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) text += buffer.data();
    const int status = pclose(pipe);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BotProgramTest, PlaysOneRunAndEndsWithTheResultLine) {
    struct Run {
        const char* options;
        int status;
        const char* outcome;
    };
    const std::filesystem::path data = testing_support::MakeTempDir("babyrun-bot-cli");
    for (const Run run : {Run{"--level 1", 0, "win"}, Run{"--level 2 --never-steer", 1, "lose"}}) {
        SCOPED_TRACE(run.options);
        std::vector<std::string> lines;
        const int status = RunProgram(
            "--headless --autoplay --seed 1 --data-dir " + data.string() + " " + run.options, lines);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(status, run.status);
        EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex(R"(progress \[[#.]{20}\])")))
            << lines[lines.size() - 2];
        const std::regex result(
            std::string("result: ") + run.outcome +
            R"( level=\d+ babies=\d+ gems=\d+ xcount=\d+ frames=\d+ sim_us_per_frame=\d+)");
        EXPECT_TRUE(std::regex_match(lines.back(), result)) << lines.back();
    }
    std::filesystem::remove_all(data);
}

} // namespace
