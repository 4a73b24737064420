// Two games on one data folder: the second says so in one line and exits, leaving the first
// one's saves alone; once the first is gone (even killed), the folder is free again.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/DataFolder.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

TEST(SecondInstanceTest, ASecondGameOnTheSameFolderSaysSoAndExits) {
    const fs::path data = testing_support::MakeTempDir("babyrun-two");
    const std::vector<std::string> series = {"--headless", "--autoplay",  "--runs",   "1000",
                                             "--data-dir", data.string(), "--assets", BABYRUN_SOURCE_ASSETS};
    const pid_t first = testing_support::StartProgram(series);
    ASSERT_GT(first, 0);
    // The first holds the folder once its lock file is there and its first save is written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(data / "user.dat") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(data / engine::DataFolder::LOCK_NAME));

    const testing_support::ProgramOutput second = testing_support::RunProgram(
        {"--headless", "--frames", "5", "--data-dir", data.string(), "--assets", BABYRUN_SOURCE_ASSETS});
    EXPECT_EQ(second.status, 3);
    EXPECT_EQ(second.errors, "babyrun: another instance of the game (process " + std::to_string(first) +
                                 ") is using the data folder " + data.string() +
                                 "; close it first, or give this one another folder with --data-dir\n");
    EXPECT_TRUE(second.lines.empty());

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    const testing_support::ProgramOutput after = testing_support::RunProgram(
        {"--headless", "--frames", "5", "--data-dir", data.string(), "--assets", BABYRUN_SOURCE_ASSETS});
    EXPECT_EQ(after.status, 0) << after.errors;
    fs::remove_all(data);
}

} // namespace
