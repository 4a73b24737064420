/*
 * Checks how the player's record travels between memory and the save file, on a headless engine
 * whose frames advance only when a test calls Step. The record is read at the first TheProfile()
 * call after a launch, so a prepared file must be written before that call. Setters change memory
 * and mark a save pending, which the next frame writes, while a pause or a quit writes without
 * waiting for a frame. Relaunch drops the engine with nothing further saved and clears the log, so
 * what follows it shows only what reached the disk. The later tests feed in damaged, out-of-range
 * and unwritable files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/OnEvent.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "profile/Profile.h"
#include "profile/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using profile_testing::ProfileFixture;

// The exact text of an untouched record. Tests compare it byte for byte, so a change to member
// order, spacing, a default value or the way 0.0 is printed shows up here.
constexpr const char* FRESH_RECORD =
    R"({"noAds":false,"firstOpen":true,"rateShowed":false,"coins":0,"level":1,"currentSkin":0,)"
    R"("ownedSkins":[],"skinProgress":0.0,"unlockSkinIndex":0,"keyAmount":0})";

using ProfileTest = ProfileFixture;

// A missing file counts as an error in the log, yet play goes on with level 1 and no skins. Even
// the Default skin is not owned on a fresh record.
TEST_F(ProfileTest, FirstLaunchLogsTheMissingFileAndStartsFresh) {
    Profile& profile = TheProfile();
    EXPECT_EQ(log->Count(LogLevel::Error, "Cannot load game data!"), 1u);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_TRUE(profile.FirstOpen());
    for (PlayerSkin skin : {PlayerSkin::Default, PlayerSkin::Dress2, PlayerSkin::Dress3, PlayerSkin::Dress4,
                            PlayerSkin::Dress5})
        EXPECT_FALSE(profile.OwnedSkin(skin)) << ToString(skin);

    // Several frames pass with nothing changed, so a save triggered by loading would have created
    // the file by now.
    Step(5);
    EXPECT_FALSE(fs::exists(SaveFile())) << "loading alone never writes";
    EXPECT_FALSE(profile.NeedSave());
    profile.SetKeyAmount(1);
    Step();
    EXPECT_TRUE(fs::exists(SaveFile())) << "the first change creates it";
}

// RequestSave is needed for the first comparison because no value has changed and a frame alone
// would write nothing.
TEST_F(ProfileTest, SaveFileHoldsTheTenMembersCompactlyInOrder) {
    Profile& profile = TheProfile();
    profile.RequestSave();
    Step();
    EXPECT_EQ(Content(SaveFile()), FRESH_RECORD);

    profile.SetNoAds(true);
    profile.SetRateShowed(true);
    profile.SetCoins(250);
    profile.SetLevel(7);
    // Unlocking appends to the list and also equips the skin. Dress5 then Dress3 gives ownedSkins
    // [4,2], in unlock order and not sorted, and leaves currentSkin at 2.
    profile.UnlockSkin(PlayerSkin::Dress5);
    profile.UnlockSkin(PlayerSkin::Dress3);
    profile.SetSkinProgress(0.35f);
    // Moves unlockSkinIndex from 0 to 1. The 0.1 set afterwards is the progress that gets stored,
    // and it must print as 0.1, not as the longer digits of a float widened to double.
    profile.CreateNewSkinProgress();
    profile.SetSkinProgress(0.1f);
    profile.SetKeyAmount(3);
    Step();
    EXPECT_EQ(Content(SaveFile()),
              R"({"noAds":true,"firstOpen":true,"rateShowed":true,"coins":250,"level":7,"currentSkin":2,)"
              R"("ownedSkins":[4,2],"skinProgress":0.1,"unlockSkinIndex":1,"keyAmount":3})");
    EXPECT_FALSE(fs::exists(dataDir / "user.dat.tmp")) << "no temporary file is left behind";
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The Step before Relaunch is what puts the values on disk, because a relaunch saves nothing
// itself. Dress2 is made current while only Dress4 is owned, so the current skin need not be in
// the owned list.
TEST_F(ProfileTest, RecordSurvivesARelaunch) {
    Profile& before = TheProfile();
    before.SetCoins(12345);
    before.SetLevel(42);
    before.UnlockSkin(PlayerSkin::Dress4);
    before.SetCurrentSkin(PlayerSkin::Dress2);
    before.SetSkinProgress(1.0f / 3.0f);
    before.SetKeyAmount(2);
    before.SetNoAds(true);
    Step();

    Relaunch();
    Profile& after = TheProfile();
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    EXPECT_EQ(after.Coins(), 12345);
    EXPECT_EQ(after.Level(), 42);
    EXPECT_EQ(after.OwnedSkins(), std::vector<PlayerSkin>{PlayerSkin::Dress4});
    EXPECT_EQ(after.CurrentSkin(), PlayerSkin::Dress2);
    // Compared exactly, with no tolerance: the text in the file must carry enough digits for 1/3
    // to read back as the same float.
    EXPECT_EQ(after.SkinProgress(), 1.0f / 3.0f);
    EXPECT_EQ(after.KeyAmount(), 2);
    EXPECT_TRUE(after.NoAds());
    EXPECT_FALSE(after.NeedSave()) << "loading marks nothing pending";
}

// The event goes out inside SetCoins itself, as both posts are counted before any frame runs. Two
// changes give two posts, each with the profile as sender and no parameter; listeners have to read
// the new amount from the profile.
TEST_F(ProfileTest, ChangesWithinAFramePostEachCoinChangeAndWriteOnce) {
    Profile& profile = TheProfile();
    std::vector<engine::Component*> senders;
    EventManager::Instance()->AddListener(
        GameEvent::OnCoinChange,
        OnEvent::Tagged(nullptr, "test", [&](GameEvent, engine::Component* sender, const std::any& param) {
            senders.push_back(sender);
            EXPECT_FALSE(param.has_value());
        }));

    profile.SetCoins(10);
    profile.SetCoins(25);
    profile.SetLevel(3);
    EXPECT_EQ(senders, (std::vector<engine::Component*>{&profile, &profile})) << "the level posts nothing";
    EXPECT_FALSE(fs::exists(SaveFile())) << "a change only marks the save pending";
    EXPECT_TRUE(profile.NeedSave());

    Step();
    EXPECT_NE(Content(SaveFile()).find(R"("coins":25,"level":3)"), std::string::npos);
    EXPECT_FALSE(profile.NeedSave());
    // Deleting the file makes a further write visible: if one of the next three frames saved
    // again, the file would come back.
    fs::remove(SaveFile());
    Step(3);
    EXPECT_FALSE(fs::exists(SaveFile())) << "one write for the batch, none after it";
}

// Pausing saves without looking at the pending flag and without resetting it. After a pause with a
// change outstanding, the same data is therefore written once more by the next frame.
TEST_F(ProfileTest, PauseWritesAtOnceAndLeavesThePendingFlag) {
    Profile& profile = TheProfile();
    Step();
    engine->SetPaused(true);
    EXPECT_EQ(Content(SaveFile()), FRESH_RECORD) << "written although nothing changed";
    EXPECT_FALSE(profile.NeedSave());

    engine->SetPaused(false);
    profile.SetCoins(9);
    engine->SetPaused(true);
    EXPECT_NE(Content(SaveFile()).find(R"("coins":9)"), std::string::npos);
    EXPECT_TRUE(profile.NeedSave()) << "the pause does not clear the per-frame save";

    // No Step may follow here. The save is still pending, so a frame would recreate the file and
    // hide whether resuming had written it.
    fs::remove(SaveFile());
    engine->SetPaused(false);
    EXPECT_FALSE(fs::exists(SaveFile())) << "resuming writes nothing";
}

// A run in play holds the per-frame save: the change waits for the release, a pause still
// writes it at once.
TEST_F(ProfileTest, HeldSavesWaitForTheReleaseAndAPauseStillWrites) {
    Profile& profile = TheProfile();
    Step();
    profile.HoldSaves(true);
    profile.SetKeyAmount(2);
    Step(3);
    EXPECT_FALSE(fs::exists(SaveFile())) << "written while held";
    EXPECT_TRUE(profile.NeedSave());

    engine->SetPaused(true);
    EXPECT_NE(Content(SaveFile()).find(R"("keyAmount":2)"), std::string::npos) << "the pause waited";
    engine->SetPaused(false);

    // The pause already stored 2, so a new value is needed to tell the two writes apart: finding 3
    // proves that the per-frame save ran after the release.
    profile.SetKeyAmount(3);
    profile.HoldSaves(false);
    Step();
    EXPECT_NE(Content(SaveFile()).find(R"("keyAmount":3)"), std::string::npos);
    EXPECT_FALSE(profile.NeedSave());
}

// A pause stores firstOpen as it stands, still true, since the app may be killed from there. Only
// the quit turns it to false, and it does so with no setter called and no frame run.
TEST_F(ProfileTest, OrderlyQuitClearsFirstOpenButAKillAfterPauseDoesNot) {
    TheProfile();
    engine->SetPaused(true);
    Relaunch();
    EXPECT_TRUE(TheProfile().FirstOpen()) << "paused, then killed";

    engine->Quit();
    EXPECT_NE(Content(SaveFile()).find(R"("firstOpen":false)"), std::string::npos);
    EXPECT_EQ(Profile::Instance(), nullptr) << "the type shuts down on quit";
    Relaunch();
    EXPECT_FALSE(TheProfile().FirstOpen());
}

TEST_F(ProfileTest, AStandInRecordIsPlayedOnAndNeverReachesTheSaveFile) {
    Profile& profile = TheProfile();
    profile.SetCoins(40);
    profile.SetLevel(6);
    // The pending change is written before the stand-in takes over.
    UserData standIn;
    standIn.level = 3;
    profile.UseStandIn(standIn);
    EXPECT_TRUE(profile.UsingStandIn());
    const std::string before = Content(SaveFile());
    EXPECT_NE(before.find(R"("coins":40)"), std::string::npos);
    EXPECT_EQ(profile.Level(), 3);
    EXPECT_EQ(profile.Coins(), 0);

    // A run's worth of changes: read back, never saved, whatever the frames, a pause or a quit.
    profile.SetLevel(4);
    profile.SetCoins(95);
    profile.SetKeyAmount(2);
    profile.UnlockSkin(PlayerSkin::Dress3);
    EXPECT_EQ(profile.Level(), 4);
    EXPECT_EQ(profile.Coins(), 95);
    EXPECT_FALSE(profile.NeedSave());
    Step(3);
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_EQ(Content(SaveFile()), before);

    // Back on the kept record, as it was; a second stand-in starts from its own record.
    profile.UseStandIn(standIn);
    EXPECT_EQ(profile.Level(), 3);
    profile.DropStandIn();
    EXPECT_FALSE(profile.UsingStandIn());
    EXPECT_EQ(profile.Level(), 6);
    EXPECT_EQ(profile.Coins(), 40);
    EXPECT_FALSE(profile.OwnedSkin(PlayerSkin::Dress3));

    profile.UseStandIn(standIn);
    engine->Quit();
    EXPECT_EQ(Content(SaveFile()), before) << "a quit on a stand-in leaves the file alone";
    Relaunch();
    EXPECT_EQ(TheProfile().Level(), 6);
}

TEST_F(ProfileTest, ASessionSpentOnAStandInWritesNoSaveFile) {
    TheProfile().UseStandIn(UserData{});
    TheProfile().SetLevel(9);
    Step(2);
    engine->SetPaused(true);
    engine->Quit();
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(ProfileTest, UnlockingAnOwnedSkinListsItAgain) {
    Profile& profile = TheProfile();
    profile.UnlockSkin(PlayerSkin::Dress2);
    // Switching away first lets the later check show that unlocking an owned skin equips it again.
    // The list takes the duplicate, so its length is not the number of different skins owned.
    profile.SetCurrentSkin(PlayerSkin::Default);
    profile.UnlockSkin(PlayerSkin::Dress2);
    EXPECT_EQ(profile.CurrentSkin(), PlayerSkin::Dress2);
    EXPECT_EQ(profile.OwnedSkins(), (std::vector<PlayerSkin>{PlayerSkin::Dress2, PlayerSkin::Dress2}));
    EXPECT_TRUE(profile.OwnedSkin(PlayerSkin::Dress2));
    EXPECT_FALSE(profile.OwnedSkin(PlayerSkin::Default)) << "Default is owned only once unlocked";
}

// One bad member rejects the whole file: in the list case the valid 1 is not kept either. The file
// is moved aside, not copied, so the save's name stays free until something changes.
TEST_F(ProfileTest, UnusableFileIsKeptAsideAndReplacedByAFreshRecordAtTheNextSave) {
    const std::vector<std::string> unusable = {
        "{\"coins\":12,",                 // cut short
        "",                               // empty
        "[1,2,3]",                        // not an object
        R"({"coins":"many"})",            // wrong kind
        R"({"level":4294967296})",        // beyond int32
        R"({"skinProgress":1e39})",       // beyond float
        R"({"ownedSkins":[1,"Dress3"]})", // wrong kind in the list
        R"({"noAds":1})",                 // a number is not a bool
    };
    for (const std::string& text : unusable) {
        SCOPED_TRACE(text);
        // The order matters in each round. Relaunch makes the next TheProfile() call load again
        // and empties the log for the counts, and removing the old copy keeps the name
        // user.dat.bad free, as otherwise the new one would get a numbered name.
        Relaunch();
        fs::remove(BadFile());
        WriteSave(text);
        Profile& profile = TheProfile();
        EXPECT_EQ(profile.Coins(), 0);
        EXPECT_EQ(profile.Level(), 1);
        EXPECT_TRUE(profile.OwnedSkins().empty());
        EXPECT_EQ(log->Count(LogLevel::Warning, "kept it as user.dat.bad"), 1u);
        EXPECT_EQ(log->Count(LogLevel::Error), 0u);
        EXPECT_EQ(Content(BadFile()), text);
        EXPECT_FALSE(fs::exists(SaveFile()));

        profile.SetCoins(3);
        Step();
        // The expected text is a default record with only the coins changed, which shows that
        // nothing from the rejected file leaks into the next save.
        UserData expected;
        expected.coins = 3;
        EXPECT_EQ(Content(SaveFile()), expected.ToJson());
        EXPECT_EQ(Content(BadFile()), text) << "the kept copy is left alone";
    }
}

// The first broken file may be the player's whole progress: a second one gets a copy of its
// own instead of replacing it.
TEST_F(ProfileTest, ASecondUnusableFileKeepsTheFirstCopy) {
    // Cut off after the coins, so it cannot be parsed and the 900 survives only in the kept copy.
    // The save that follows frees the way for a second broken file at the same name.
    WriteSave(R"({"coins":900,"level":)");
    TheProfile().SetCoins(3);
    Step();
    WriteSave("not json either");
    Relaunch();
    TheProfile();
    EXPECT_EQ(log->Count(LogLevel::Warning, "kept it as user.dat.bad2"), 1u);
    EXPECT_EQ(Content(BadFile()), R"({"coins":900,"level":)");
    EXPECT_EQ(Content(dataDir / "user.dat.bad2"), "not json either");
}

// A link at the save's name is not read through: it is set aside (the link itself) with a
// warning that says why, and the next save writes a file of the game's own in its place.
TEST_F(ProfileTest, ALinkAtTheSaveFilesNameIsSetAsideNotFollowed) {
    const fs::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside.dat");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the link is made and read.
    std::ofstream(outside) << R"({"coins":77})";
    fs::create_symlink(outside, SaveFile());
    Profile& profile = TheProfile();
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_EQ(log->Count(LogLevel::Warning, "symbolic link"), 1u);
    EXPECT_TRUE(fs::is_symlink(BadFile()));
    profile.SetCoins(5);
    Step();
    EXPECT_FALSE(fs::is_symlink(SaveFile()));
    // The save must replace the name and not write through the link, so the target still holds 77
    // and not 5. The target lies beside the data folder, which is why the test removes it itself.
    EXPECT_EQ(Content(outside), R"({"coins":77})");
    fs::remove(outside);
}

// Reading is lenient about absent members and about a skin number with no enumerator: 42 is kept
// as it is, and neither case logs a line. Code that uses CurrentSkin as an index has to allow for
// such values.
TEST_F(ProfileTest, MembersMissingFromTheFileKeepTheFreshValuesAndOthersAreTakenAsTheyAre) {
    WriteSave(R"({"coins":12,"currentSkin":42,"level":5})");
    Profile& profile = TheProfile();
    EXPECT_EQ(log->Lines().size(), 0u);
    EXPECT_EQ(profile.Coins(), 12);
    EXPECT_EQ(profile.Level(), 5);
    EXPECT_EQ(static_cast<int>(profile.CurrentSkin()), 42);
    EXPECT_TRUE(profile.FirstOpen());
    EXPECT_FALSE(profile.NoAds());
    EXPECT_EQ(profile.KeyAmount(), 0);
}

// One save file and what it should read as. Members absent from the file are expected at their
// fresh values, such as level 1 when only keyAmount is given.
struct StoredCase {
    const char* file;
    int level;
    int coins;
    int keys;
    const char* warning; // what the one warning names; null for none
};

class StoredValuesTest : public ProfileFixture, public testing::WithParamInterface<StoredCase> {};

// A level below 1 or a negative count reads as the nearest valid value with one warning; the
// largest values are taken as they are (the counters stay there, they never wrap).
TEST_P(StoredValuesTest, OutOfRangeValuesReadAsTheNearestValidOne) {
    const StoredCase& c = GetParam();
    WriteSave(c.file);
    const Profile& profile = TheProfile();
    EXPECT_EQ(profile.Level(), c.level);
    EXPECT_EQ(profile.Coins(), c.coins);
    EXPECT_EQ(profile.KeyAmount(), c.keys);
    // Corrections are gathered into one line per load: level 0 with coins -3 gives a single
    // warning naming both, not two.
    EXPECT_EQ(log->Count(LogLevel::Warning), c.warning ? 1u : 0u);
    if (c.warning) {
        EXPECT_TRUE(log->Contains(LogLevel::Warning, c.warning)) << log->Lines().front().text;
    }
    EXPECT_FALSE(profile.NeedSave()) << "loading never saves";
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredValuesTest,
    testing::Values(StoredCase{R"({"level":-5})", 1, 0, 0, "read level -5 as 1"},
                    StoredCase{R"({"level":0,"coins":-3})", 1, 0, 0, "read level 0 as 1, coins -3 as 0"},
                    StoredCase{R"({"keyAmount":-2147483648})", 1, 0, 0, "keyAmount -2147483648 as 0"},
                    StoredCase{R"({"level":2147483647,"coins":2147483647,"keyAmount":2147483647})",
                               2147483647, 2147483647, 2147483647, nullptr},
                    StoredCase{R"({"level":1,"coins":0,"keyAmount":0})", 1, 0, 0, nullptr}));

// Members the game does not know are carried along with their nested content and written after
// keyAmount, the last known one. A rewrite that stored only the known members would drop them.
TEST_F(ProfileTest, UnknownMembersSurviveTheNextSave) {
    WriteSave(R"({"coins":12,"cloudSync":{"token":"t"}})");
    Profile& profile = TheProfile();
    profile.SetCoins(13);
    Step();
    EXPECT_NE(Content(SaveFile()).find(R"("keyAmount":0,"cloudSync":{"token":"t"}})"), std::string::npos)
        << Content(SaveFile());
    EXPECT_EQ(log->Lines().size(), 0u);
}

TEST_F(ProfileTest, InitReadsTheFileAgainAndClearUserDataKeepsTheRecordInMemory) {
    Profile& profile = TheProfile();
    profile.SetCoins(5);
    Step();
    WriteSave(R"({"coins":80})");
    profile.Init();
    EXPECT_EQ(profile.Coins(), 80);

    // Deletes the file and leaves the loaded values alone. The log is cleared next because the
    // first load of this test already reported a missing file, and the count below is meant for
    // the second Init alone.
    Profile::ClearUserData();
    EXPECT_FALSE(fs::exists(SaveFile()));
    log->Clear();
    profile.Init();
    EXPECT_EQ(log->Count(LogLevel::Error, "Cannot load game data!"), 1u);
    EXPECT_EQ(profile.Coins(), 80) << "a missing file does not wipe the record in memory";
    // Init marks nothing pending, so the record has to be requested explicitly to get back on
    // disk.
    profile.RequestSave();
    Step();
    EXPECT_NE(Content(SaveFile()).find(R"("coins":80)"), std::string::npos);
}

// A write that keeps failing: one error line per frame, the save stays pending and the game
// goes on; once the cause is gone the next frame saves.
class ProfileWriteFailureTest : public ProfileFixture {
protected:
    // The obstacle must be in place before this is called, and repair must remove it so that
    // SaveFile() can be written again. Three frames give three errors and the pause a fourth; the
    // count staying at 4 after the repair shows that the retry succeeded without a new change.
    void ExpectRetriedUntil(const std::function<void()>& repair) {
        Profile& profile = TheProfile();
        log->Clear();
        profile.SetCoins(7);
        Step(3);
        EXPECT_EQ(log->Count(LogLevel::Error), 3u);
        EXPECT_TRUE(profile.NeedSave());
        engine->SetPaused(true);
        EXPECT_EQ(log->Count(LogLevel::Error), 4u) << "the pause save fails alike";
        engine->SetPaused(false);

        repair();
        Step();
        EXPECT_FALSE(profile.NeedSave());
        EXPECT_EQ(log->Count(LogLevel::Error), 4u);
        EXPECT_NE(Content(SaveFile()).find(R"("coins":7)"), std::string::npos);
    }
};

TEST_F(ProfileWriteFailureTest, SaveFileNameTakenByAFolder) {
    // The child folder keeps the directory from being empty, so a plain remove could not clear it
    // and the repair needs remove_all.
    fs::create_directories(SaveFile() / "inside");
    ExpectRetriedUntil([&] { fs::remove_all(SaveFile()); });
}

TEST_F(ProfileWriteFailureTest, DataFolderCannotBeCreated) {
    const fs::path blocker = dataDir / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    // The path runs through a regular file, so no folder can be created there. The repair also has
    // to point the override back to dataDir, because the final check reads SaveFile() from there.
    engine::DataFolder::SetOverride(blocker / "data");
    ExpectRetriedUntil([&] {
        fs::remove(blocker);
        engine::DataFolder::SetOverride(dataDir);
    });
}

TEST_F(ProfileWriteFailureTest, ReadOnlyDataFolder) {
    fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
    // Tries a real write, because permission bits do not stop root. Full permissions come back
    // before the skip, which leaves the test at once.
    const bool writable = std::ofstream(dataDir / "probe").good();
    if (writable) {
        fs::remove(dataDir / "probe");
        fs::permissions(dataDir, fs::perms::owner_all);
        GTEST_SKIP() << "running as root: a read-only folder is still writable";
    }
    ExpectRetriedUntil([&] { fs::permissions(dataDir, fs::perms::owner_all); });
}

} // namespace
