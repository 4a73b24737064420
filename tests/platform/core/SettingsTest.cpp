/*
 * Exercises a key-value store of ints and strings that is kept in one JSON file in the data
 * folder. The store is static and reads its file on first use, so a test writes a file by hand
 * before touching the store, or resets the store to make it read again. Values are changed in
 * memory and reach the disk only through Save. Failures are judged by what the log captured, by
 * the files left in the folder and by the values the store still returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Settings.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty data folder and a store that has not loaded anything yet.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::MakeTempDir("babyrun-settings");
        DataFolder::SetOverride(folder);
        // Comes after the override, so the next access loads from the new folder rather than
        // keeping values from an earlier test.
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        DataFolder::SetOverride({});
        // The read-only test takes away the write permission, without which the contents could not
        // be removed.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    fs::path File() const { return folder / "settings.json"; }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next call reads it.
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    static std::string Content(const fs::path& path) { return FileIO::ReadFile(path).value_or("<none>"); }

    // Drop the store and read the file again, as the next launch would.
    static void Relaunch() { Settings::Reset(); }

    fs::path folder;
    LogCapture log{LogCapture::Stderr::Mute};
};

TEST_F(SettingsTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
    EXPECT_EQ(Settings::GetInt("SoundOn", 2), 2);
    EXPECT_EQ(Settings::GetString("name"), "");
    EXPECT_EQ(Settings::GetString("name", "Kim"), "Kim");
    EXPECT_FALSE(Settings::HasKey("SoundOn"));
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is silently empty";
}

TEST_F(SettingsTest, ValuesSurviveASaveAndAReload) {
    Settings::SetInt("SoundOn", 1);
    Settings::SetInt("Level", -12);
    Settings::SetString("Character", "Dress2");
    ASSERT_TRUE(Settings::Save());

    const auto file = ParseJson(Content(File()));
    ASSERT_TRUE(file);
    // Comparing parsed values ignores key order and spacing, but still tells the number 1 from the
    // string "1".
    EXPECT_EQ(*file, Json::parse(R"({"SoundOn": 1, "Level": -12, "Character": "Dress2"})"));

    Relaunch();
    EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
    EXPECT_EQ(Settings::GetInt("Level"), -12);
    EXPECT_EQ(Settings::GetString("Character"), "Dress2");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, AKeyReadAsTheOtherKindReadsTheDefault) {
    Settings::SetInt("SoundOn", 2);
    Settings::SetString("name", "7");
    EXPECT_EQ(Settings::GetString("SoundOn", "none"), "none");
    // Nothing is converted: the string "7" does not read as 7. HasKey ignores the kind, whereas
    // HasInt and HasString check it.
    EXPECT_EQ(Settings::GetInt("name", -1), -1);
    EXPECT_TRUE(Settings::HasKey("SoundOn"));
    EXPECT_TRUE(Settings::HasInt("SoundOn"));
    EXPECT_FALSE(Settings::HasString("SoundOn"));
    EXPECT_TRUE(Settings::HasString("name"));
    EXPECT_FALSE(Settings::HasInt("name"));
    EXPECT_FALSE(Settings::HasInt("absent"));
    EXPECT_FALSE(Settings::HasString("absent"));

    // A key holds one value of one kind, so the new string takes the place of the int instead of
    // standing beside it.
    Settings::SetString("SoundOn", "on");
    EXPECT_EQ(Settings::GetInt("SoundOn", 5), 5) << "a string replaced the int";
    EXPECT_EQ(Settings::GetString("SoundOn"), "on");
    EXPECT_FALSE(Settings::HasInt("SoundOn"));
}

TEST_F(SettingsTest, DeletionsAreSavedToo) {
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    ASSERT_TRUE(Settings::Save());
    Settings::DeleteKey("a");
    // Deleting an absent key must do no harm to the save that follows.
    Settings::DeleteKey("never there");
    ASSERT_TRUE(Settings::Save());
    Relaunch();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("b"), 2);

    Settings::DeleteAll();
    // An empty store still has to be written; otherwise the old file would bring "b" back after
    // the relaunch.
    ASSERT_TRUE(Settings::Save());
    Relaunch();
    EXPECT_FALSE(Settings::HasKey("b"));
}

TEST_F(SettingsTest, SaveWritesOnlyWhenSomethingChanged) {
    // Having nothing to write counts as success.
    ASSERT_TRUE(Settings::Save());
    EXPECT_FALSE(fs::exists(File())) << "nothing to write yet";

    Settings::SetInt("SoundOn", 1);
    EXPECT_TRUE(Settings::HasUnsavedChanges());
    ASSERT_TRUE(Settings::Save());
    EXPECT_FALSE(Settings::HasUnsavedChanges());

    // Setting the same value again changes nothing, so an edit on disk is not overwritten.
    WriteFile(R"({"SoundOn": 1, "edited": 1})");
    Settings::SetInt("SoundOn", 1);
    EXPECT_FALSE(Settings::HasUnsavedChanges());
    ASSERT_TRUE(Settings::Save());
    // The edit survives only if Save left the file untouched, as the store in memory knows nothing
    // of it.
    EXPECT_NE(Content(File()).find("edited"), std::string::npos);
}

TEST_F(SettingsTest, AFileWrittenByHandIsLoadedOnFirstUse) {
    // The last three entries do not fit the store: a boolean, a fraction, and 4294967296, which is
    // 2^32 and too large for a 32-bit int. Each is dropped with a warning of its own while the
    // good entries still load.
    WriteFile(R"({"SoundOn": 2, "LevelName": "Level3", "flag": true, "ratio": 0.5, "big": 4294967296})");
    EXPECT_EQ(Settings::GetInt("SoundOn"), 2);
    EXPECT_EQ(Settings::GetString("LevelName"), "Level3");
    for (const char* dropped : {"flag", "ratio", "big"}) {
        EXPECT_FALSE(Settings::HasKey(dropped)) << dropped;
        EXPECT_EQ(log.Count(LogLevel::Warning, dropped), 1u) << dropped;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SettingsTest, AnUnusableFileIsKeptAsideWithOneErrorLine) {
    // Each broken file gets a copy of its own: settings.json.bad, then .bad2, .bad3, ...
    int copies = 0;
    // A cut-off object, an array, an empty file and a bare string. The array and the string are
    // valid JSON, but their top level is not an object.
    for (const std::string bad : {"{\"SoundOn\": 1", "[1, 2]", "", "\"text\""}) {
        // Clearing here makes the counts below cover this round alone.
        log.Clear();
        WriteFile(bad);
        Relaunch();
        ++copies;
        // The first copy has no number: round 1 gives .bad and round 2 gives .bad2.
        const std::string kept = "settings.json.bad" + (copies > 1 ? std::to_string(copies) : std::string());
        // This read triggers the load, so it has to come before the log and the files are checked.
        EXPECT_FALSE(Settings::HasKey("SoundOn")) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error, kept), 1u) << bad;
        EXPECT_FALSE(fs::exists(File())) << bad;
        EXPECT_EQ(Content(folder / kept), bad);

        // The next save writes a fresh file and leaves the kept copy alone.
        Settings::SetInt("SoundOn", 2);
        ASSERT_TRUE(Settings::Save());
        EXPECT_EQ(Content(folder / kept), bad);
        Relaunch();
        EXPECT_EQ(Settings::GetInt("SoundOn"), 2);
        fs::remove(File());
    }
}

TEST_F(SettingsTest, ABlockedDataFolderIsOneErrorLineAndTheGameGoesOn) {
    // A file where the data folder should be: no permission trick, so it holds for root too.
    std::ofstream(folder / "blocker") << "x";
    // The path runs through a regular file, so the folder cannot be created.
    DataFolder::SetOverride(folder / "blocker" / "babyrun");
    Settings::Reset();

    Settings::SetInt("SoundOn", 1);
    EXPECT_FALSE(Settings::Save());
    EXPECT_FALSE(Settings::Save()) << "the per-frame call tries again";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "but does not report the same failure twice";
    EXPECT_EQ(Settings::GetInt("SoundOn"), 1) << "the value is still there in memory";
    // A failed save must keep the change marked as unsaved, or it would never be tried again.
    EXPECT_TRUE(Settings::HasUnsavedChanges());

    // Once the way is clear, the next change is written.
    fs::remove(folder / "blocker");
    Settings::SetInt("SoundOn", 0);
    EXPECT_TRUE(Settings::Save());
    Relaunch();
    // The default of 7 shows that the 0 came from the file and not from a missing key.
    EXPECT_EQ(Settings::GetInt("SoundOn", 7), 0);
}

TEST_F(SettingsTest, AReadOnlyDataFolderIsOneErrorLineAndTheGameGoesOn) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder does not stop root from writing";
    // The folder can still be read and entered, but no file can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);

    Settings::SetString("name", "Kim");
    EXPECT_FALSE(Settings::Save());
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "settings.json"), 1u);
    EXPECT_EQ(Settings::GetString("name"), "Kim");
    EXPECT_FALSE(fs::exists(File()));
}

// A link at the file's name is not read through: it is set aside like a broken file (the link
// itself, not what it points at), and the store starts empty.
TEST_F(SettingsTest, ALinkAtTheFilesNameIsSetAsideNotFollowed) {
    // The target lies beside the data folder, so TearDown does not delete it and the test removes
    // it itself; using the temporary folder's name keeps it apart from other files there.
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside.json");
    std::ofstream(outside) << R"({"SoundOn": 1})";
    fs::create_symlink(outside, File());
    // The target does hold this key, so a true result would mean the link had been followed.
    EXPECT_FALSE(Settings::HasKey("SoundOn"));
    EXPECT_EQ(log.Count(LogLevel::Error, "symbolic link"), 1u);
    // is_symlink looks at the link itself, which shows that the link was moved and not a copy of
    // its target.
    EXPECT_TRUE(fs::is_symlink(folder / "settings.json.bad"));
    Settings::SetInt("SoundOn", 2);
    ASSERT_TRUE(Settings::Save());
    // The save must have made a new file under the settings name; writing through the link would
    // have put 2 here.
    EXPECT_EQ(Content(outside), R"({"SoundOn": 1})");
    fs::remove(outside);
}

} // namespace
} // namespace engine
