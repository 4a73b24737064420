// The shipped levels played by the bot as the app plays them (the game scene set up from the
// profile's level, the home screen tapped, a fixed step of 1/60 s): the bot wins every one of
// them in 30 to 60 s of road and lands on the podium, and a snake that never steers does worse
// on most of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/Bot.h"
#include "bot/BotRun.h"
#include "platform/core/AssetFiles.h"
#include "screens/ResultScene.h"
#include "support/RunHarness.h"
#include "track/LevelLoader.h"

namespace {

constexpr float BOT_STEP = 1.0f / 60.0f;

class BotLevelsTest : public testing_support::RunHarness {
protected:
    void SetUp() override {
        RunHarness::SetUp();
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        LevelLoader::ClearCache();
        engine->SetFixedStep(BOT_STEP);
    }

    // One run of level n with the bot in `mode`.
    BotResult Play(int n, Bot::Mode mode) {
        TheProfile().SetLevel(n);
        engine::SceneManager::LoadScene("Gameplay");
        Bot bot(mode);
        return BotRun::Play(*engine, bot, nullptr);
    }

    // A fresh engine and managers for the next run.
    void Restart() {
        TearDown();
        SetUp();
    }
};

std::vector<int> ShippedLevels() {
    engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
    std::vector<int> levels = LevelLoader::LevelNumbers();
    engine::AssetFiles::ResetRoots();
    return levels;
}

class ShippedLevelTest : public BotLevelsTest, public ::testing::WithParamInterface<int> {};

// Road and flights take 30 to 60 s, then the finish: the bot, a great player, gets to the end
// of the balloon row and lands on the podium.
TEST_P(ShippedLevelTest, TheBotWinsItInThirtyToSixtySecondsAndLandsOnThePodium) {
    const BotResult result = Play(GetParam(), Bot::Mode::Steer);
    EXPECT_TRUE(result.won) << result.Line();
    EXPECT_GT(result.babies, 0) << result.Line();
    EXPECT_GT(result.xcount, 1) << "no finish balloon caught: " << result.Line();
    const float seconds = float(result.roadFrames) * BOT_STEP;
    EXPECT_GE(seconds, 30.0f) << result.Line();
    EXPECT_LE(seconds, 60.0f) << result.Line();
    EXPECT_TRUE(result.landed) << "flew past the last balloon: " << result.Line();
    EXPECT_GE(result.xcount, result.babies)
        << "missed a balloon well before its babies ran out: " << result.Line();
    // The result screen calls it a win, with the landing or without (a snake that outnumbers
    // the balloons flies past the last one and wins at the end of the finish stretch).
    engine->Step();
    const ResultScene* screen = ResultScene::instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->winGroup->ActiveSelf()) << result.Line();
    EXPECT_FALSE(screen->loseGroup->ActiveSelf()) << result.Line();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST_F(BotLevelsTest, TheGameSceneCountsTheThirtyShippedLevels) {
    std::vector<int> thirty(30);
    for (int i = 0; i < 30; ++i) thirty[size_t(i)] = i + 1;
    ASSERT_EQ(ShippedLevels(), thirty);
    const Gameplay& game = StartRun();
    EXPECT_EQ(game.levelCount, 30);
}

TEST_F(BotLevelsTest, HoldingTheCentreLineLosesOrEndsWithFewerBabiesOnMostLevels) {
    // A level passes the check when the never-steering snake loses it, or wins with fewer
    // babies than the bot brings to the finish.
    int passed = 0;
    std::string report;
    const std::vector<int> levels = ShippedLevels();
    for (const int n : levels) {
        Restart();
        const BotResult idle = Play(n, Bot::Mode::NeverSteer);
        bool ok = !idle.won;
        if (!ok) {
            Restart();
            const BotResult bot = Play(n, Bot::Mode::Steer);
            ok = idle.babies < bot.babies;
            report += "  bot:         " + bot.Line() + "\n";
        }
        report += "  never steers: " + idle.Line() + (ok ? "" : "  <- as good as the bot") + "\n";
        passed += ok ? 1 : 0;
    }
    // At least 60 % of them.
    EXPECT_GE(passed * 10, int(levels.size()) * 6) << report;
}

} // namespace
