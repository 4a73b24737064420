/*
 * Checks reading, atomic writing, appending, moving aside and cleaning up on real files. Each test
 * gets an empty folder and a muted log; Put and Content prepare and inspect files without going
 * through FileIO, so that its results are checked independently. An atomic write goes through a
 * temporary file and a rename, which is why several tests compare Entries to see that the
 * temporary is gone. The size limit test changes state of the whole process and has to restore it
 * before its expectations run.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "platform/core/LogCapture.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, also used as the data folder; the log is captured and muted.
class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::MakeTempDir("babyrun-fileio");
        DataFolder::SetOverride(folder);
    }
    void TearDown() override {
        DataFolder::SetOverride({});
        fs::remove_all(folder);
    }

    void Put(const fs::path& path, const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the test can read the file at once.
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        // A file that cannot be opened gives an empty string here, the same as an empty file.
        text << in.rdbuf();
        return text.str();
    }

    // The names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to make them
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    // As a member it captures from before SetUp until after TearDown. The framework builds a new
    // fixture object for each test, so counts start at zero.
    LogCapture log{LogCapture::Stderr::Mute};
};

TEST_F(FileIOTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
    const fs::path path = folder / "user.dat";
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, "{\"coins\":1}"));
    EXPECT_EQ(FileIO::ReadFile(path), "{\"coins\":1}");
    // The length is passed because the text has a NUL inside: without it the string would end
    // after "a", at 1 byte in place of 3.
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, std::string("a\0b", 3)));
    EXPECT_EQ(FileIO::ReadFile(path), std::string("a\0b", 3));
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, ""));
    // Reading an empty file succeeds with an empty string, which is different from the empty
    // result of a failed read.
    EXPECT_EQ(FileIO::ReadFile(path), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"user.dat"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileIOTest, FailedRenameLeavesTheTargetAloneAndNoTemporary) {
    // A non-empty folder cannot be replaced by a file, whoever runs the test.
    const fs::path path = folder / "settings.json";
    fs::create_directory(path);
    Put(path / "inside", "keep me");

    EXPECT_FALSE(FileIO::WriteFileAtomic(path, "new"));
    EXPECT_EQ(Content(path / "inside"), "keep me");
    // Entries lists the top level, so a leftover temporary would show up next to the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1u);
}

TEST_F(FileIOTest, WriteFailingHalfWayKeepsTheOldFile) {
    // A file size limit makes write() fail part way even for root; SIGXFSZ would kill us.
    const fs::path path = folder / "user.dat";
    Put(path, "old content");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With the signal ignored, a write past the limit returns an error instead of ending the test
    // program.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Of the 23 new bytes just the first 4, "much", fit. The hard limit stays as it was, so the
    // soft one can be raised again without privileges.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool written = FileIO::WriteFileAtomic(path, "much longer new content");

    // Restored before any expectation, because a failing one prints, and output redirected to a
    // file would run into the same limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Content(path), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"user.dat"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FileIOTest, WriteIntoAMissingFolderFails) {
    // The write does not create missing parent folders; it fails and logs the path.
    EXPECT_FALSE(FileIO::WriteFileAtomic(folder / "missing" / "user.dat", "x"));
    EXPECT_EQ(log.Count(LogLevel::Error, "missing"), 1u);
}

TEST_F(FileIOTest, ReadRefusesWhatIsNotAFileOrTooLarge) {
    const fs::path small = folder / "small";
    Put(small, "0123456789");
    // The cap is inclusive: 10 bytes pass a cap of 10, while a cap of 9 refuses the whole file
    // instead of cutting it short.
    EXPECT_EQ(FileIO::ReadFile(small, 10), "0123456789");
    EXPECT_FALSE(FileIO::ReadFile(small, 9));

    // Larger than one read chunk, so the cap is checked across chunks.
    const fs::path big = folder / "big";
    Put(big, std::string(200000, 'x'));
    EXPECT_EQ(FileIO::ReadFile(big)->size(), 200000u);
    EXPECT_EQ(FileIO::ReadFile(big, 200000)->size(), 200000u);
    EXPECT_FALSE(FileIO::ReadFile(big, 199999));

    EXPECT_FALSE(FileIO::ReadFile(folder / "absent"));
    EXPECT_FALSE(FileIO::ReadFile(folder)) << "a folder is not a file";
    EXPECT_TRUE(log.Lines().empty()) << "reads are silent";
}

// Every unusable copy is kept, oldest first: a second broken save must not destroy the first,
// which may hold the player's real progress. Past the bound the last slot takes the newest.
TEST_F(FileIOTest, KeepAsideKeepsEveryCopyUpToItsBound) {
    const fs::path path = folder / "user.dat";
    // Two more than the bound, so the last slot is filled once and then replaced twice.
    const int copies = FileIO::MAX_KEPT_ASIDE + 2;
    for (int i = 1; i <= copies; ++i) {
        Put(path, "copy " + std::to_string(i));
        const auto aside = FileIO::KeepAside(path);
        ASSERT_TRUE(aside.has_value()) << i;
        // The first copy has no number, the second is ".bad2", and from the bound on the slot
        // stays the same. Were the bound 5, copies 5, 6 and 7 would all go to ".bad5".
        const int slot = std::min(i, FileIO::MAX_KEPT_ASIDE);
        EXPECT_EQ(aside->filename().string(), "user.dat.bad" + (slot > 1 ? std::to_string(slot) : "")) << i;
        EXPECT_FALSE(FileIO::FileExists(path));
    }
    EXPECT_EQ(Content(folder / "user.dat.bad"), "copy 1");
    EXPECT_EQ(Content(folder / "user.dat.bad2"), "copy 2");
    // The slot before the last still has its own copy, so the overflow replaced nothing but the
    // last one.
    EXPECT_EQ(Content(folder / ("user.dat.bad" + std::to_string(FileIO::MAX_KEPT_ASIDE - 1))),
              "copy " + std::to_string(FileIO::MAX_KEPT_ASIDE - 1));
    EXPECT_EQ(Content(folder / ("user.dat.bad" + std::to_string(FileIO::MAX_KEPT_ASIDE))),
              "copy " + std::to_string(copies));
    EXPECT_EQ(Entries().size(), size_t(FileIO::MAX_KEPT_ASIDE));

    Put(path, "other");
    // Another suffix has its own slots: ".old" is free although those of ".bad" are full.
    EXPECT_EQ(FileIO::KeepAside(path, ".old"), folder / "user.dat.old");
    EXPECT_FALSE(FileIO::KeepAside(path)) << "nothing left to move";
}

// A link is moved aside itself; what it points at is never touched.
TEST_F(FileIOTest, KeepAsideMovesALinkAndNotItsTarget) {
    // A second temporary folder, outside the fixture's, so TearDown does not remove it and the
    // test has to.
    const fs::path outside = testing_support::MakeTempDir("babyrun-outside") / "precious";
    Put(outside, "elsewhere");
    fs::create_symlink(outside, folder / "user.dat");
    EXPECT_EQ(FileIO::KeepAside(folder / "user.dat"), folder / "user.dat.bad");
    EXPECT_TRUE(FileIO::IsLink(folder / "user.dat.bad"));
    EXPECT_EQ(Content(outside), "elsewhere");
    fs::remove_all(outside.parent_path());
}

// The game's own files are not opened through a link planted at their name.
TEST_F(FileIOTest, RefusedLinksAreNeitherReadNorAppendedTo) {
    const fs::path outside = testing_support::MakeTempDir("babyrun-outside") / "elsewhere.txt";
    Put(outside, "secret");
    const fs::path link = folder / "analytics.jsonl";
    fs::create_symlink(outside, link);
    EXPECT_TRUE(FileIO::IsLink(link));
    EXPECT_EQ(FileIO::ReadFile(link), "secret") << "links are followed unless refused (asset folders)";
    // The same link that was just read gives no result once links are refused, even though its
    // target is readable.
    EXPECT_FALSE(FileIO::ReadFile(link, FileIO::DEFAULT_MAX_BYTES, FileIO::Links::Refuse));
    EXPECT_FALSE(FileIO::AppendFile(link, "line\n"));
    EXPECT_EQ(Content(outside), "secret");

    const fs::path own = folder / "own.jsonl";
    EXPECT_FALSE(FileIO::IsLink(own));
    // The first append creates the file and the second adds to its end.
    ASSERT_TRUE(FileIO::AppendFile(own, "one\n"));
    ASSERT_TRUE(FileIO::AppendFile(own, "two\n"));
    EXPECT_EQ(FileIO::ReadFile(own, FileIO::DEFAULT_MAX_BYTES, FileIO::Links::Refuse), "one\ntwo\n");
    fs::remove_all(outside.parent_path());
}

TEST(FileIONames, TemporaryNamesAreThoseOfTheAtomicWrite) {
    for (const char* name : {"user.dat.tmp1234-0", "settings.json.tmp7-15", "a.tmp1-2"})
        EXPECT_TRUE(FileIO::IsTemporaryName(name)) << name;
    // Each name misses the pattern somewhere: no suffix, a missing number, a letter where a digit
    // belongs, nothing before ".tmp", or something after the last digit.
    for (const char* name : {"user.dat", "user.dat.tmp", "user.dat.tmp12", "user.dat.tmp12-",
                             "user.dat.tmpx-1", ".tmp1-2", "user.dat.tmp1-2.bad", "notes.tmp1-2b"})
        EXPECT_FALSE(FileIO::IsTemporaryName(name)) << name;
}

// What a crash left between the write and the rename goes; anything newer, anything not of
// that name, and anything that is not a plain file stays.
TEST_F(FileIOTest, StaleTemporariesAreRemovedAndNothingElse) {
    const auto now = fs::file_time_type::clock::now();
    // Writes a file and moves its time back by the age given; a negative age puts it in the
    // future.
    const auto written = [&](const char* name, fs::file_time_type::duration age) {
        Put(folder / name, "x");
        fs::last_write_time(folder / name, now - age);
    };
    written("user.dat.tmp4242-0", std::chrono::hours(24));
    written("settings.json.tmp4242-1", std::chrono::seconds(5));
    written("user.dat.tmp99-3", -std::chrono::seconds(5)); // written after the cut: a live writer's
    written("user.dat", std::chrono::hours(24));
    written("notes.tmp1", std::chrono::hours(24));
    // The next two names fit the pattern, so only their kind, a folder and a link, can save them.
    fs::create_directory(folder / "saves.tmp1-1");
    fs::create_symlink(folder / "user.dat", folder / "link.tmp2-2");

    // The removed names come back sorted, not in the order the files were written.
    EXPECT_EQ(FileIO::RemoveStaleTemporaries(folder, now),
              (std::vector<std::string>{"settings.json.tmp4242-1", "user.dat.tmp4242-0"}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.tmp2-2", "notes.tmp1", "saves.tmp1-1", "user.dat",
                                                   "user.dat.tmp99-3"}));
    // A folder that does not exist has nothing to remove and gives an empty list.
    EXPECT_TRUE(FileIO::RemoveStaleTemporaries(folder / "absent", now).empty());
}

TEST_F(FileIOTest, ExistsAndRemoveOnlyConcernRegularFiles) {
    const fs::path path = folder / "user.dat";
    Put(path, "x");
    fs::create_directory(folder / "sub");

    EXPECT_TRUE(FileIO::FileExists(path));
    EXPECT_FALSE(FileIO::FileExists(folder / "sub"));
    // The folder is empty, so a plain remove would delete it; the refusal has to come from
    // checking the kind of entry.
    EXPECT_FALSE(FileIO::RemoveFile(folder / "sub"));
    EXPECT_TRUE(fs::exists(folder / "sub"));
    EXPECT_TRUE(FileIO::RemoveFile(path));
    EXPECT_FALSE(FileIO::FileExists(path));
    // False also when there is nothing to remove.
    EXPECT_FALSE(FileIO::RemoveFile(path));
}

} // namespace
} // namespace engine
