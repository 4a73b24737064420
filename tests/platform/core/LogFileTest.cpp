// The log file of the data folder: every line from Info up with its time, trace lines included;
// the last three runs kept and no more; a run's file capped; a folder it cannot write to.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    // A fresh folder per test keeps the rotation and size checks free of files from other tests.
    void SetUp() override { folder = testing_support::MakeTempDir("babyrun-log"); }
    void TearDown() override {
        // The log file is process-wide state, so it is closed before its folder is deleted and
        // before the next test opens its own.
        LogFile::Close();
        std::filesystem::remove_all(folder);
    }
    // A file that cannot be opened reads as an empty string, so the searches for expected text
    // then fail.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path folder;
};

TEST_F(LogFileTest, HoldsEveryLineFromInfoUpWithItsTimeTraceIncluded) {
    ASSERT_TRUE(LogFile::Open(folder));
    Log::Debug("a debug detail");
    Log::Info("Window 540 x 960");
    Log::Trace(LogLevel::Warning, "Change state to: Play");
    // The first of the four is written and the other three are counted, so the count is pending
    // until Close; the file is read after that.
    for (int i = 0; i < 4; ++i) Log::Error("Cannot write user.dat");
    LogFile::Close();
    const std::string text = Read(folder / "log.txt");
    EXPECT_EQ(text.find("a debug detail"), std::string::npos);
    EXPECT_NE(text.find("[info] Window 540 x 960\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] Change state to: Play\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] Cannot write user.dat (repeated 3 times)\n"), std::string::npos) << text;
    // Each line starts with the seconds since the file was opened.
    EXPECT_EQ(text.substr(0, 10), "    0.000 ") << text;
}

TEST_F(LogFileTest, KeepsTheLastThreeRuns) {
    // Open is called again while the previous run is still open, and each call starts a new run.
    // After five, log.txt holds run 5, log.1.txt run 4 and log.2.txt run 3.
    for (int run = 1; run <= 5; ++run) {
        ASSERT_TRUE(LogFile::Open(folder));
        Log::Info("run " + std::to_string(run));
    }
    LogFile::Close();
    EXPECT_NE(Read(folder / "log.txt").find("run 5"), std::string::npos);
    EXPECT_NE(Read(folder / "log.1.txt").find("run 4"), std::string::npos);
    EXPECT_NE(Read(folder / "log.2.txt").find("run 3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "log.3.txt"));
}

TEST_F(LogFileTest, ARunWritesAtMostItsShareAndSaysSo) {
    ASSERT_TRUE(LogFile::Open(folder));
    const std::string line(200, 'x');
    // Each message has at least 201 characters, so this offers about twice the cap. The number at
    // the end makes each line different, or they would be folded into one repeat count.
    for (size_t i = 0; i < LogFile::MAX_BYTES / 100; ++i) Log::Info(line + std::to_string(i));
    LogFile::Close();
    const std::string text = Read(folder / "log.txt");
    EXPECT_LE(text.size(), LogFile::MAX_BYTES + 200);
    EXPECT_NE(text.find("The log of this run is full"), std::string::npos);
}

TEST_F(LogFileTest, AFolderItCannotWriteToLeavesTheConsoleOnly) {
    // The temporary stream creates a plain file and closes it at the end of the statement, so Open
    // meets a path that is no directory.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    EXPECT_FALSE(LogFile::Open(folder / "blocked"));
    EXPECT_FALSE(LogFile::Wants(LogLevel::Error));
    EXPECT_TRUE(LogFile::Path().empty());
}

} // namespace
} // namespace engine
