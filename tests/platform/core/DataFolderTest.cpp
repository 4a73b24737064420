#include <gtest/gtest.h>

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

constexpr const char* VARIABLES[] = {"BABYRUN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the environment back and drops the override, so that the other tests keep theirs.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : VARIABLES) {
            const char* value = std::getenv(name);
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
    for (const fs::path& folder : {root / "blocker", root / "blocker" / "babyrun"}) {
        DataFolder::SetOverride(folder);
        LogCapture log(LogCapture::Stderr::Mute);
        EXPECT_FALSE(DataFolder::Ensure());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, folder.string()), 1u) << "the line names the folder";
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

} // namespace
} // namespace engine
