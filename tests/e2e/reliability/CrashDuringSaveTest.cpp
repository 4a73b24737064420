// Crash during save: a headless series is killed with SIGKILL at a random moment, again and
// again on the same data folder. After every kill the save file must be a whole record the
// game wrote (the old one or a newer one, never torn, never lost: the level never goes back),
// and once a game has started again nothing of the crash is left in the folder.
//
// BABYRUN_SAVE_KILLS sets the number of kills (50; `make soak` makes 1,000), and
// BABYRUN_SAVE_KILL_SEED the seed of the moments (printed, so that a failure can be replayed).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "profile/UserData.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

// Kills land within this long after the start: start-up, runs and the screens between them.
constexpr int LATEST_KILL_MS = 1500;

// What the game may keep in its data folder.
const std::set<std::string> GAME_FILES = {"user.dat", "settings.json", "analytics.jsonl",
                                          std::string(engine::DataFolder::LOCK_NAME),
                                          // the log of this run and of the two before it
                                          "log.txt", "log.1.txt", "log.2.txt"};

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(CrashDuringSaveTest, AKilledGameLeavesTheOldOrTheNewRecordAndNothingElse) {
    const int kills = testing_support::EnvironmentNumber("BABYRUN_SAVE_KILLS", 50);
    const int seed =
        testing_support::EnvironmentNumber("BABYRUN_SAVE_KILL_SEED", int(std::random_device{}() >> 1));
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> moment(0, LATEST_KILL_MS);
    const fs::path data = testing_support::MakeTempDir("babyrun-kills");
    const auto game = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data.string(), "--assets", BABYRUN_SOURCE_ASSETS});
        return args;
    };

    int level = 1;
    int torn = 0;
    std::set<std::string> leftovers;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1) + " of seed " + std::to_string(seed));
        const pid_t pid = testing_support::StartProgram(
            game({"--headless", "--autoplay", "--runs", "100000", "--seed", std::to_string(k)}));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        for (const std::string& name : Entries(data)) {
            if (engine::FileIO::IsTemporaryName(name)) {
                leftovers.insert(name);
                continue;
            }
            EXPECT_TRUE(GAME_FILES.contains(name)) << name << " appeared in the data folder";
        }
        const std::optional<std::string> text = engine::FileIO::ReadFile(data / "user.dat");
        if (!text) continue; // killed before the first save
        const std::optional<UserData> record = UserData::FromJson(*text);
        if (!record || record->ToJson() != *text) {
            ++torn;
            ADD_FAILURE() << "user.dat is not a whole record: " << *text;
            break;
        }
        EXPECT_GE(record->level, level) << "progress went back";
        level = record->level;
        if (const auto settings = engine::FileIO::ReadFile(data / "settings.json")) {
            EXPECT_TRUE(engine::ParseJson(*settings).has_value()) << *settings;
        }
    }

    // A game that starts again clears what the crashes left.
    const testing_support::ProgramOutput restart =
        testing_support::RunProgram(game({"--headless", "--frames", "2"}));
    EXPECT_EQ(restart.status, 0) << restart.errors;
    for (const std::string& name : Entries(data))
        EXPECT_TRUE(GAME_FILES.contains(name)) << name << " is left";
    std::cout << "crash during save: " << kills << " kills (seed " << seed << "), " << torn << " torn saves, "
              << leftovers.size() << " temporary files left by a kill and removed at the next start; level "
              << level << " reached" << std::endl;
    fs::remove_all(data);
}

} // namespace
