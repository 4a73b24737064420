#include <gtest/gtest.h>
#include <sys/resource.h>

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
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    LogCapture log{LogCapture::Stderr::Mute};
};

TEST_F(FileIOTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
    const fs::path path = folder / "user.dat";
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, "{\"coins\":1}"));
    EXPECT_EQ(FileIO::ReadFile(path), "{\"coins\":1}");
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, std::string("a\0b", 3)));
    EXPECT_EQ(FileIO::ReadFile(path), std::string("a\0b", 3));
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, ""));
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool written = FileIO::WriteFileAtomic(path, "much longer new content");

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Content(path), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"user.dat"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FileIOTest, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(FileIO::WriteFileAtomic(folder / "missing" / "user.dat", "x"));
    EXPECT_EQ(log.Count(LogLevel::Error, "missing"), 1u);
}

TEST_F(FileIOTest, ReadRefusesWhatIsNotAFileOrTooLarge) {
    const fs::path small = folder / "small";
    Put(small, "0123456789");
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

TEST_F(FileIOTest, KeepAsideReplacesAnOlderBadFile) {
    const fs::path path = folder / "settings.json";
    Put(path, "first bad");
    ASSERT_TRUE(FileIO::KeepAside(path));
    Put(path, "second bad");
    ASSERT_TRUE(FileIO::KeepAside(path));
    EXPECT_FALSE(FileIO::FileExists(path));
    EXPECT_EQ(Content(folder / "settings.json.bad"), "second bad");

    Put(path, "third");
    ASSERT_TRUE(FileIO::KeepAside(path, ".old"));
    EXPECT_EQ(Content(folder / "settings.json.old"), "third");
    EXPECT_FALSE(FileIO::KeepAside(path)) << "nothing left to move";
}

TEST_F(FileIOTest, ExistsAndRemoveOnlyConcernRegularFiles) {
    const fs::path path = folder / "user.dat";
    Put(path, "x");
    fs::create_directory(folder / "sub");

    EXPECT_TRUE(FileIO::FileExists(path));
    EXPECT_FALSE(FileIO::FileExists(folder / "sub"));
    EXPECT_FALSE(FileIO::RemoveFile(folder / "sub"));
    EXPECT_TRUE(fs::exists(folder / "sub"));
    EXPECT_TRUE(FileIO::RemoveFile(path));
    EXPECT_FALSE(FileIO::FileExists(path));
    EXPECT_FALSE(FileIO::RemoveFile(path));
}

} // namespace
} // namespace engine
