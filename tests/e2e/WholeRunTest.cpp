// Whole runs on the headless engine, started the way the app starts: the game scene from the
// build list, the level of the profile, a tap on the home screen, then the run to its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneList.h"
#include "platform/core/AssetFiles.h"
#include "services/Analytics.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace {

// Longest a test level may take, in seconds of game time.
constexpr float MAX_RUN_SECONDS = 180.0f;

class WholeRunTest : public testing_support::RunHarness, public ::testing::WithParamInterface<int> {
protected:
    // The app's start on profile level n: the first scene of the build list, the home screen
    // over it, and a tap in the lower middle of the screen.
    Gameplay& StartOnLevel(int n) {
        Profile::Instance()->SetLevel(n);
        engine::SceneManager::LoadScene(SceneName(0));
        Step(3);
        backend->SetPointer(true, {270.0f, 200.0f});
        Step();
        backend->ReleasePointer();
        Step();
        return *Gameplay::Instance;
    }

    // Steps until the run is neither set up nor playing, or the time is up.
    void RunToTheEnd(const Gameplay& game) {
        const int frames = int(MAX_RUN_SECONDS / STEP);
        for (int i = 0; i < frames && game.IsPlaying(); ++i) Step();
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Analytics::Instance()->RecentEvents()) names.push_back(e.name);
        return names;
    }
};

TEST_P(WholeRunTest, TheSnakeRunsTheLevelToItsEndAndWins) {
    const int n = GetParam();
    Gameplay& game = StartOnLevel(n);
    ASSERT_TRUE(game.IsPlaying()) << "the tap did not start the run";
    EXPECT_FALSE(SceneLoaded("Home"));
    EXPECT_EQ(game.Level()->GetGameObject()->Name(), "Level" + std::to_string(n));
    RunToTheEnd(game);
    ASSERT_FALSE(game.IsPlaying()) << "still running after " << MAX_RUN_SECONDS << " s";
    EXPECT_EQ(EventNames(), std::vector<std::string>{"win_" + std::to_string(n)});
    EXPECT_EQ(Profile::Instance()->Level(), n + 1);
    EXPECT_GE(game.EarnedGem, 5);
    EXPECT_GT(game.Character()->Length(), 0);
    Step();
    EXPECT_TRUE(SceneLoaded("Result"));
}

std::vector<int> TestLevels() {
    engine::AssetFiles::SetRoots({BABYRUN_TEST_ASSETS});
    std::vector<int> levels = LevelLoader::LevelNumbers();
    engine::AssetFiles::ResetRoots();
    return levels;
}

INSTANTIATE_TEST_SUITE_P(TestLevels, WholeRunTest, ::testing::ValuesIn(TestLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

class LostRunTest : public WholeRunTest {};

TEST_F(LostRunTest, LosingEveryBabyLosesTheRun) {
    Gameplay& game = StartOnLevel(1);
    ASSERT_TRUE(game.IsPlaying());
    Character& snake = *game.Character();
    // One obstacle after another, each taking a baby, until none is left and the next loses.
    while (game.IsPlaying()) {
        snake.Decrease(true);
        Step(10);
    }
    EXPECT_FALSE(snake.Alive());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"lose_1"});
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    EXPECT_EQ(backend->audio.Count("DM-CGS-44"), 1);
    Step();
    EXPECT_TRUE(SceneLoaded("Result"));
    // The level is no longer stepped.
    const float travelled = game.Level()->GlobalTravelDistance();
    Step(20);
    EXPECT_EQ(game.Level()->GlobalTravelDistance(), travelled);
}

} // namespace
