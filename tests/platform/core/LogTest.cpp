/*
 * Checks message formatting, level names, what reaches stderr and what captures record. A line
 * takes two routes: to stderr, subject to the threshold, the verbose switch, muting and the
 * folding of repeats, and to the live LogCapture objects, which see it regardless of these. The
 * threshold, the verbose switch and the pending repeat are process-wide, so the LogTest fixture
 * restores settings and StderrOf flushes around each measured block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"

namespace engine {
namespace {

// Keeps the process-wide stderr threshold and BABYRUN_LOG as they were before the test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLevel = Log::StderrLevel();
        const char* env = std::getenv("BABYRUN_LOG");
        // The value is copied because later setenv calls may invalidate the pointer from getenv.
        // An empty optional means the variable was not set, which differs from being set to an
        // empty string.
        savedEnv = env ? std::optional<std::string>(env) : std::nullopt;
    }
    void TearDown() override {
        // The verbose switch is not saved in SetUp; it simply goes back to off, which the other
        // tests rely on.
        Log::SetVerbose(false);
        if (savedEnv)
            setenv("BABYRUN_LOG", savedEnv->c_str(), 1);
        else
            unsetenv("BABYRUN_LOG");
        Log::SetStderrLevel(savedLevel);
    }

    // What reaches stderr while `write` runs.
    // Repeats left by an earlier test are reported before, this test's own at the end.
    template <typename F>
    static std::string StderrOf(F write) {
        Log::Flush();
        ::testing::internal::CaptureStderr();
        write();
        // This must come before the captured text is fetched, or a pending repeat count would be
        // missing from the result and turn up in later output.
        Log::Flush();
        return ::testing::internal::GetCapturedStderr();
    }

    LogLevel savedLevel = LogLevel::Info;
    std::optional<std::string> savedEnv;
};

// A pattern and the text it gives with the arguments 12 and "x".
struct FormatCase {
    const char* pattern;
    std::string expected;
};

TEST(Format, ReplacesPositionalPlaceholders) {
    // A placeholder is replaced only if its braces hold digits naming an existing argument;
    // anything else stays as written. So {2} stays with two arguments, {-1} and {0:0.0} are not
    // plain numbers, and {00} still reads as index 0. Doubled braces become single ones, which
    // turns {{0}} into a literal {0}.
    const FormatCase cases[] = {
        {"lose_{0}", "lose_12"},
        {"{1} and {0}", "x and 12"},
        {"{0}{0}", "1212"},
        {"no placeholder", "no placeholder"},
        {"", ""},
        {"{{0}} is literal", "{0} is literal"},
        {"}} and {{", "} and {"},
        {"missing {2}", "missing {2}"},
        {"not a number {x} {} {-1} {0:0.0}", "not a number {x} {} {-1} {0:0.0}"},
        {"unclosed {0", "unclosed {0"},
        {"lone } brace", "lone } brace"},
        {"{00}", "12"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(Format(c.pattern, 12, "x"), c.expected) << c.pattern;
}

TEST(Format, WritesEachArgumentKind) {
    EXPECT_EQ(Format("{0} {1} {2} {3}", -7, 1.5f, 0.1, true), "-7 1.5 0.1 true");
    EXPECT_EQ(Format("{0}|{1}|{2}", std::string("s"), 'c', std::string_view("v")), "s|c|v");
    EXPECT_EQ(Format("{0}", std::filesystem::path("/data/settings.json")), "/data/settings.json");
    // The value is above the signed 32-bit maximum of 2147483647, so passing it through an int
    // would print a negative number.
    EXPECT_EQ(Format("{0}", 4000000000u), "4000000000");
    EXPECT_EQ(Format("{0} {1}", "only one"), "only one {1}");
}

TEST(LogLevelNames, RoundTripAndRejectUnknown) {
    for (const LogLevel level :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off})
        EXPECT_EQ(Log::LevelFromName(Log::LevelName(level)), level);
    EXPECT_EQ(Log::LevelName(LogLevel::Warning), "warning");
    // Names match in lower case only.
    EXPECT_FALSE(Log::LevelFromName("Warning"));
    EXPECT_FALSE(Log::LevelFromName("loud"));
    EXPECT_FALSE(Log::LevelFromName(""));
}

TEST_F(LogTest, StderrLinesCarryTheLevelAndRespectTheThreshold) {
    Log::SetStderrLevel(LogLevel::Warning);
    const std::string out = StderrOf([] {
        Log::Debug("hidden debug");
        Log::Info("hidden info");
        Log::Warning("Change state to: Play");
        Log::Error("Cannot load game data!");
    });
    EXPECT_EQ(out, "[warning] Change state to: Play\n[error] Cannot load game data!\n");
}

// A line that keeps coming (a save failing every frame) is written once, then counted; the
// count is written when another line comes or at the flush. Captures see every line.
TEST_F(LogTest, RepeatedLinesAreCountedInsteadOfWritten) {
    // With this threshold the Info line in the middle is dropped before it can count as a
    // different line.
    Log::SetStderrLevel(LogLevel::Warning);
    LogCapture capture;
    const std::string out = StderrOf([] {
        for (int i = 0; i < 5; ++i) Log::Error("Cannot write /data/user.dat: Is a directory");
        Log::Info("below the threshold, it does not end the repeats");
        Log::Error("Cannot write /data/user.dat: Is a directory");
        Log::Warning("Cannot write /data/user.dat: Is a directory"); // another level is another line
        Log::Error("Cannot load game data!");
        Log::Error("Cannot load game data!");
        Log::Error("Cannot load game data!");
    });
    // The first error is written, four more follow, and one comes after the hidden Info line: 5
    // repeats. The warning has the same text but another level, so it ends that run. The second
    // error comes three times: one written, 2 repeated, with the count written by the flush in
    // StderrOf.
    EXPECT_EQ(out,
              "[error] Cannot write /data/user.dat: Is a directory\n"
              "[error] Cannot write /data/user.dat: Is a directory (repeated 5 times)\n"
              "[warning] Cannot write /data/user.dat: Is a directory\n"
              "[error] Cannot load game data!\n"
              "[error] Cannot load game data! (repeated 2 times)\n");
    // The 5 + 1 errors are all recorded one by one; the warning with the same text is not counted,
    // as its level differs.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Cannot write"), 6u);
    EXPECT_EQ(StderrOf([] { Log::Error("Cannot load game data!"); }), "[error] Cannot load game data!\n")
        << "after a flush the line is written again";
}

// The game's trace (a state change, the first launch's missing save) is for the log file and
// the captures; the console shows it, and every other line, only when verbose.
TEST_F(LogTest, TraceLinesReachTheConsoleOnlyWhenVerbose) {
    Log::SetStderrLevel(LogLevel::Warning);
    LogCapture capture;
    const auto write = [] {
        Log::Trace(LogLevel::Warning, "Change state to: Play");
        Log::Info("a detail");
        Log::Warning("The data folder cannot be locked");
    };
    // The trace line is a warning and would pass the threshold, so its absence shows that trace
    // lines are held back whatever their level.
    EXPECT_EQ(StderrOf(write), "[warning] The data folder cannot be locked\n");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Change state to: Play"), 1u);
    // Verbose overrides the threshold as well: the Info line now appears although the level is
    // still Warning.
    Log::SetVerbose(true);
    EXPECT_EQ(
        StderrOf(write),
        "[warning] Change state to: Play\n[info] a detail\n[warning] The data folder cannot be locked\n");
}

TEST_F(LogTest, EnvironmentSetsTheThreshold) {
    setenv("BABYRUN_LOG", "debug", 1);
    Log::ApplyEnvironment();
    EXPECT_EQ(Log::StderrLevel(), LogLevel::Debug);
    EXPECT_EQ(StderrOf([] { Log::Debug("seen"); }), "[debug] seen\n");

    setenv("BABYRUN_LOG", "off", 1);
    Log::ApplyEnvironment();
    EXPECT_EQ(StderrOf([] { Log::Error("silenced"); }), "");

    // The level is still Off from the step before, so that is what an unknown name must leave in
    // place.
    setenv("BABYRUN_LOG", "shouting", 1);
    Log::ApplyEnvironment();
    EXPECT_EQ(Log::StderrLevel(), LogLevel::Off) << "an unknown value keeps the level";
}

TEST_F(LogTest, CaptureRecordsEveryLevelEvenWhenStderrIsOff) {
    Log::SetStderrLevel(LogLevel::Off);
    LogCapture capture;
    Log::Debug("d");
    Log::Info("i");
    Log::Write(LogLevel::Warning, "Change state to: Win");
    Log::Error("Sounds/gem not exist");
    // Off is a threshold and not a level for lines, so this adds nothing and the capture holds
    // four lines, not five.
    Log::Write(LogLevel::Off, "never a line");

    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(capture.Lines()[3].text, "Sounds/gem not exist");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "state to: Win"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "state to: Win")) << "the level must match too";
    // Without a text, Count takes each line of the level.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "not exist"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "gem exists"), 0u);

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    // Clear drops the recorded lines but leaves the capture listening.
    Log::Info("after clear");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(LogTest, NestedCapturesBothSeeTheInnerLines) {
    LogCapture outer(LogCapture::Stderr::Mute);
    Log::Info("before");
    {
        // The inner capture starts empty and does not take lines away from the outer one, which
        // ends up with all three in order.
        LogCapture inner(LogCapture::Stderr::Mute);
        Log::Info("during");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "before"));
    }
    Log::Info("after");
    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[1].text, "during");
    EXPECT_EQ(outer.Lines()[2].text, "after");
}

TEST_F(LogTest, MutingLastsAsLongAsAMutingCaptureLives) {
    Log::SetStderrLevel(LogLevel::Debug);
    LogCapture keep(LogCapture::Stderr::Keep);
    EXPECT_EQ(StderrOf([] { Log::Info("loud"); }), "[info] loud\n");
    {
        LogCapture mute(LogCapture::Stderr::Mute);
        EXPECT_EQ(StderrOf([] { Log::Info("quiet"); }), "");
    }
    EXPECT_EQ(StderrOf([] { Log::Info("loud again"); }), "[info] loud again\n");
    // Muting affects stderr only, so this capture also holds the "quiet" line.
    EXPECT_EQ(keep.Lines().size(), 3u);
}

} // namespace
} // namespace engine
