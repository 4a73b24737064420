/*
 * Checks where the data folder is placed, how it is created and how one process claims it against
 * others. The environment and the folder override belong to the whole test process, so the fixture
 * saves the variables first and restores them, with the override cleared, after each test. The
 * claim tests fork a child to act as the second instance and read its answer through a pipe. A
 * test that ends up holding a folder calls Release itself, since the fixture does not.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/LogCapture.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What SetUp saves and TearDown restores. A test that changes another variable has to add it here,
// or the change leaks into later tests.
constexpr const char* VARIABLES[] = {"BABYRUN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the environment back and drops the override, so that the other tests keep theirs.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : VARIABLES) {
            const char* value = std::getenv(name);
            // Unset is kept apart from empty, so that TearDown can remove a variable instead of
            // setting it to "". The text is copied because a later setenv may invalidate the
            // pointer from getenv.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        root = testing_support::MakeTempDir("babyrun-datafolder");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        DataFolder::SetOverride({});
        fs::remove_all(root);
    }

    // Null removes the variable, which the table below needs as a case separate from the empty
    // string.
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    fs::path root;
};

TEST_F(DataFolderTest, PrecedenceOfOverrideEnvironmentXdgAndHome) {
    struct Case {
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Going down the rows, the stronger sources drop out one after another. An empty variable
    // counts as unset, and a relative XDG_DATA_HOME is passed over in favour of HOME. The override
    // and BABYRUN_DATA_DIR are used as they stand, while XDG_DATA_HOME gets "babyrun" appended and
    // HOME gets ".local/share/babyrun". With nothing set, the result is a path relative to the
    // working directory.
    const Case cases[] = {
        {"/flag", "/env", "/xdg", "/home/kim", "/flag"},
        {nullptr, "/env", "/xdg", "/home/kim", "/env"},
        {nullptr, "", "/xdg", "/home/kim", "/xdg/babyrun"},
        {nullptr, nullptr, "/xdg", "/home/kim", "/xdg/babyrun"},
        {nullptr, nullptr, "relative/xdg", "/home/kim", "/home/kim/.local/share/babyrun"},
        {nullptr, nullptr, "", "/home/kim", "/home/kim/.local/share/babyrun"},
        {nullptr, nullptr, nullptr, "/home/kim", "/home/kim/.local/share/babyrun"},
        {nullptr, nullptr, nullptr, nullptr, "babyrun"},
    };
    for (const Case& c : cases) {
        // An empty path clears the override. Without that, "/flag" from the first row would win in
        // the rows after it.
        DataFolder::SetOverride(c.override ? fs::path(c.override) : fs::path());
        Set("BABYRUN_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(DataFolder::Path(), fs::path(c.expected)) << "expected " << c.expected;
    }
}

TEST_F(DataFolderTest, FileJoinsTheNameToTheFolder) {
    DataFolder::SetOverride(root);
    EXPECT_EQ(DataFolder::File("user.dat"), root / "user.dat");
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderWithItsParents) {
    DataFolder::SetOverride(root / "a" / "b" / "babyrun");
    LogCapture log(LogCapture::Stderr::Mute);
    EXPECT_TRUE(DataFolder::Ensure());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "babyrun"));
    EXPECT_TRUE(DataFolder::Ensure()) << "an existing folder is fine";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFolderTest, EnsureReportsOnceWhenAFileIsInTheWay) {
    // A file where a parent folder should be stops even root, unlike permissions.
    std::ofstream(root / "blocker") << "x";
    // First the wanted folder is itself a file, then its parent is one. Each round has its own
    // capture, so the counts start again from zero.
    for (const fs::path& folder : {root / "blocker", root / "blocker" / "babyrun"}) {
        DataFolder::SetOverride(folder);
        LogCapture log(LogCapture::Stderr::Mute);
        EXPECT_FALSE(DataFolder::Ensure());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, folder.string()), 1u) << "the line names the folder";
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// A claim made in another process, as a second instance of the game would make it: what it
// found, sent back through a pipe.
DataFolder::Claim::State ClaimElsewhere(long* holder = nullptr) {
    int channel[2];
    // Harness failures come back as Unlocked, which no caller expects, so they show up as failed
    // expectations and not as a pass.
    if (::pipe(channel) != 0) return DataFolder::Claim::State::Unlocked;
    // The child gets a copy of this process's memory, override included, so it claims whichever
    // folder the test has chosen.
    const pid_t child = ::fork();
    if (child == 0) {
        const DataFolder::Claim claim = DataFolder::ClaimForThisProcess();
        const long answer[2] = {long(claim.state), claim.holder};
        // Two longs are far below the size up to which a pipe write is atomic, so one read gets
        // them whole. Leaving through _exit keeps the child from running the test program's exit
        // handlers.
        const bool sent = ::write(channel[1], answer, sizeof answer) == ssize_t(sizeof answer);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    long answer[2] = {long(DataFolder::Claim::State::Unlocked), 0};
    // The parent's write end is closed by now. If the child dies without answering, read returns 0
    // instead of blocking, and the result is Unlocked.
    const bool got = ::read(channel[0], answer, sizeof answer) == ssize_t(sizeof answer);
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    if (holder) *holder = answer[1];
    return got ? DataFolder::Claim::State(answer[0]) : DataFolder::Claim::State::Unlocked;
}

TEST_F(DataFolderTest, OneProcessHoldsTheFolderUntilItLetsGo) {
    DataFolder::SetOverride(root / "data");
    LogCapture log(LogCapture::Stderr::Mute);
    ASSERT_EQ(DataFolder::ClaimForThisProcess().state, DataFolder::Claim::State::Held);
    EXPECT_TRUE(fs::exists(root / "data" / DataFolder::LOCK_NAME));

    long holder = 0;
    EXPECT_EQ(ClaimElsewhere(&holder), DataFolder::Claim::State::InUse);
    EXPECT_EQ(holder, long(::getpid())) << "the second instance can name the first";

    // This process still holds root/data; moving the override only changes which folder the child
    // asks for.
    DataFolder::SetOverride(root / "other");
    EXPECT_EQ(ClaimElsewhere(), DataFolder::Claim::State::Held) << "another folder is free";
    // The override goes back so that the child below asks for the very folder that was released.
    DataFolder::SetOverride(root / "data");
    DataFolder::Release();
    EXPECT_EQ(ClaimElsewhere(), DataFolder::Claim::State::Held) << "let go of, the folder is free again";
    EXPECT_TRUE(log.Lines().empty());
}

// A crash between writing a temporary file and renaming it leaves the temporary behind; the
// next game to claim the folder removes it and says so once.
TEST_F(DataFolderTest, AClaimRemovesTheTemporariesOfEarlierProcesses) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "user.dat.tmp4242-0") << "{\"coins\":";
    // Back-dated so that the file plainly predates the claim and cannot pass for one being written
    // now.
    fs::last_write_time(data / "user.dat.tmp4242-0",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(data / "user.dat") << "{}";
    DataFolder::SetOverride(data);
    LogCapture log(LogCapture::Stderr::Mute);
    ASSERT_EQ(DataFolder::ClaimForThisProcess().state, DataFolder::Claim::State::Held);
    EXPECT_FALSE(fs::exists(data / "user.dat.tmp4242-0"));
    EXPECT_TRUE(fs::exists(data / "user.dat"));
    EXPECT_EQ(log.Count(LogLevel::Info, "user.dat.tmp4242-0"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    DataFolder::Release();
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsPlayedUnlocked) {
    std::ofstream(root / "blocker") << "x";
    DataFolder::SetOverride(root / "blocker" / "babyrun");
    LogCapture log(LogCapture::Stderr::Mute);
    // Unlocked differs from InUse: no other process holds the folder, there is just none to lock.
    // The reason tells the caller why.
    const DataFolder::Claim claim = DataFolder::ClaimForThisProcess();
    EXPECT_EQ(claim.state, DataFolder::Claim::State::Unlocked);
    EXPECT_FALSE(claim.reason.empty());
}

} // namespace
} // namespace engine
