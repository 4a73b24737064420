// The run's speed routines: boosts and slow-downs overlapping, and part changes during them.

#include "support/RunHarness.h"

namespace run_test {

using testing_support::LevelText;
namespace {

class SpeedTest : public testing_support::RunHarness {
protected:
    // A run on one long part at 10 m/s, waiting on the home screen (the level does not move,
    // so the part speed stays 10 whatever the routines do).
    Gameplay& Run() { return StartRun(LevelText({{1000.0f, 10.0f}})); }

    // Runs until `seconds` of game time have passed since the run was set up.
    void RunUntil(float seconds) {
        while (engine::Time::TimeSinceStart() < seconds - 1e-4) Step();
    }
};

TEST_F(SpeedTest, TheRunStartsAtThePartSpeed) { EXPECT_FLOAT_EQ(Run().Speed, 10.0f); }

TEST_F(SpeedTest, BoostDuringBoostEndsWhenTheFirstEnds) {
    Gameplay& game = Run();
    game.SpeedUp();
    EXPECT_FLOAT_EQ(game.Speed, 17.0f);
    RunUntil(2.0f);
    game.SpeedUp();
    EXPECT_FLOAT_EQ(game.Speed, 17.0f);
    // The first boost ends 5 s after it began and takes the second one down with it.
    RunUntil(4.9f);
    EXPECT_FLOAT_EQ(game.Speed, 17.0f);
    RunUntil(5.2f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
    RunUntil(7.2f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
    EXPECT_EQ(backend->audio.Count("DM-CGS-15"), 2);
}

TEST_F(SpeedTest, BoostPlaysItsSound) {
    Run().SpeedUp();
    ASSERT_EQ(backend->audio.Plays().size(), 1u);
    EXPECT_EQ(backend->audio.Plays()[0].clip, "DM-CGS-15");
    EXPECT_FLOAT_EQ(backend->audio.Plays()[0].volume, 1.0f);
}

// A slow-down during a boost: with autoReset the part speed is back after 1 s, without it the
// run stays slow until the boost's end sets the part speed.
struct SlowDuringBoost {
    bool autoReset;
    float slowUntil;
};

class SlowDownDuringBoostTest : public SpeedTest, public ::testing::WithParamInterface<SlowDuringBoost> {};

TEST_P(SlowDownDuringBoostTest, EndsTheBoost) {
    Gameplay& game = Run();
    game.SpeedUp();
    RunUntil(1.0f);
    game.SpeedDown(GetParam().autoReset);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    RunUntil(GetParam().slowUntil - 0.1f);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    RunUntil(GetParam().slowUntil + 0.1f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
    RunUntil(6.0f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(AutoResetOrNot, SlowDownDuringBoostTest,
                         ::testing::Values(SlowDuringBoost{true, 2.0f}, SlowDuringBoost{false, 5.0f}));

TEST_F(SpeedTest, SlowDownWhenAlreadySlowKeepsTheRunningTimer) {
    Gameplay& game = Run();
    game.SpeedDown(true);
    RunUntil(0.6f);
    game.SpeedDown(true);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    // Still the first timer: back at 1 s, not at 1.6 s.
    RunUntil(1.1f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
}

TEST_F(SpeedTest, SlowDownBelowTheTargetDoesNothing) {
    Gameplay& game = Run();
    game.Speed = 5.0f;
    game.SpeedDown(false);
    EXPECT_FLOAT_EQ(game.Speed, 5.0f);
    game.SpeedDown(true);
    RunUntil(1.5f);
    // No routine was started that could set the part speed back.
    EXPECT_FLOAT_EQ(game.Speed, 5.0f);
}

TEST_F(SpeedTest, SlowDownWithoutResetAfterOneWithResetDoesNothing) {
    Gameplay& game = Run();
    game.SpeedDown(true);
    game.SpeedDown(false);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    // The 1-second routine still restores the part speed.
    RunUntil(1.1f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
}

TEST_F(SpeedTest, SlowDownWithoutResetStaysUntilSomethingElseSetsTheSpeed) {
    Gameplay& game = Run();
    game.SpeedDown(false);
    RunUntil(3.0f);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
}

TEST_F(SpeedTest, PartChangeDuringBoostSetsTheNewPartSpeed) {
    // First part 20 m at 10 m/s, second 1000 m at 12 m/s; boosted at 17 m/s the 14 m left
    // of the first part take under a second.
    Gameplay& game = StartRun(LevelText({{20.0f, 10.0f}, {1000.0f, 12.0f}, {100.0f, 12.0f}}));
    Tap();
    game.SpeedUp();
    RunUntil(1.5f);
    ASSERT_EQ(game.Level()->PartIndex(), 1);
    EXPECT_FLOAT_EQ(game.Speed, 12.0f);
    // The boost's end sets the part speed again: the second part's.
    RunUntil(6.0f);
    EXPECT_FLOAT_EQ(game.Speed, 12.0f);
    EXPECT_EQ(game.Level()->PartIndex(), 1);
}

} // namespace
} // namespace run_test
