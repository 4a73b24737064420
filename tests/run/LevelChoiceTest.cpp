// Which level a run sets up: the profile's level while it is a designed one, a fresh random
// designed level (never the last) past them, and level 1 when the chosen level cannot be set up.

#include <set>

#include "platform/core/Engine.h"
#include "support/RunHarness.h"

namespace run_test {
namespace {

class LevelChoiceTest : public testing_support::RunHarness {
protected:
    // Ten designed levels.
    void SetUp() override {
        RunHarness::SetUp();
        UseLevelFiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    }

    Gameplay& RunOnProfileLevel(int level) {
        TheProfile().SetLevel(level);
        return StartRun();
    }
};

TEST_F(LevelChoiceTest, ADesignedLevelIsPlayedAsIs) {
    Gameplay& game = RunOnProfileLevel(3);
    EXPECT_EQ(game.levelCount, 10);
    EXPECT_EQ(LevelName(game), "Level3");
    EXPECT_EQ(game.Level()->GetGameObject()->Parent(), game.GetGameObject());
}

TEST_F(LevelChoiceTest, TheLastDesignedLevelIsPlayedToo) {
    EXPECT_EQ(LevelName(RunOnProfileLevel(10)), "Level10");
}

TEST_F(LevelChoiceTest, PastTheLastLevelEverySetUpDrawsFromAllButTheLast) {
    // Every run is a fresh game scene, and each one draws again.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) drawn.insert(LevelName(RunOnProfileLevel(11)));
    const std::set<std::string> designed{"Level1", "Level2", "Level3", "Level4", "Level5",
                                         "Level6", "Level7", "Level8", "Level9"};
    for (const std::string& name : drawn) EXPECT_TRUE(designed.contains(name)) << name;
    // A fresh draw each time, not one level for good (the seed is fixed, so this is repeatable).
    EXPECT_GE(drawn.size(), 6u);
}

// A hole or a broken file in the level list must not leave the player without a run.
class BrokenLevelTest : public testing_support::RunHarness {};

TEST_F(BrokenLevelTest, AMissingLevelFallsBackToLevelOneWithOneErrorLine) {
    UseLevelFiles({1, 2, 4});
    TheProfile().SetLevel(3);
    log->Clear();
    Gameplay& game = StartRun();
    EXPECT_EQ(LevelName(game), "Level1");
    ASSERT_EQ(log->Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_NE(Errors().find("Level 3"), std::string::npos) << Errors();
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(BrokenLevelTest, ABrokenLevelFileFallsBackToLevelOneNamingTheFault) {
    UseLevelFiles({1, 2, 3}, {2});
    TheProfile().SetLevel(2);
    log->Clear();
    Gameplay& game = StartRun();
    EXPECT_EQ(LevelName(game), "Level1");
    ASSERT_EQ(log->Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_NE(Errors().find("Level 2"), std::string::npos);
    EXPECT_NE(Errors().find("Level2.json"), std::string::npos) << Errors();
    // The run goes on normally on the fallback level.
    Tap();
    Step(20);
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(BrokenLevelTest, WithoutALevelOneTheGameQuitsWithAnError) {
    UseLevelFiles({2, 3}, {});
    TheProfile().SetLevel(2);
    std::filesystem::remove(levelRoot / "Levels" / "Level2.json");
    LevelLoader::ClearCache();
    log->Clear();
    Gameplay& game = StartRun();
    EXPECT_EQ(game.Level(), nullptr);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_NE(engine->ExitCode(), 0);
    EXPECT_NE(Errors().find("level 1 cannot be loaded"), std::string::npos) << Errors();
}

} // namespace
} // namespace run_test
