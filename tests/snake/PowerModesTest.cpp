// Chain-wide modes: the weight and its limits, wings, dumbbells and the ball roller's timing.

#include <gtest/gtest.h>

#include <vector>

#include "SnakeFixture.h"
#include "platform/core/Time.h"

namespace {

class PowerModesTest : public snake_test::SnakeFixture {
protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        BuildSnake();
        snake->Init(2);
    }
    // The leader and every follower.
    std::vector<Baby*> AllBabies() const {
        std::vector<Baby*> all{leader};
        for (const auto& b : snake->Babies()) all.push_back(b.Get());
        return all;
    }
    bool AllRiding() const {
        for (const Baby* b : AllBabies())
            if (!b->ball->ActiveSelf()) return false;
        return true;
    }
    bool NoneRiding() const {
        for (const Baby* b : AllBabies())
            if (b->ball->ActiveSelf()) return false;
        return true;
    }
    // What the Ball pickup does.
    void PickUpBall() {
        snake->ChangeWeight(-0.2f);
        snake->StartBallRoller();
    }
};

struct WeightCase {
    float start;
    float amount;
    float expected;
};

class WeightLimitTest : public PowerModesTest, public testing::WithParamInterface<WeightCase> {};

TEST_P(WeightLimitTest, TheWeightStaysWithinZeroAndOneAndEveryBabyShowsIt) {
    const WeightCase c = GetParam();
    snake->ChangeWeight(c.start);
    snake->ChangeWeight(c.amount);
    EXPECT_FLOAT_EQ(snake->Weight(), c.expected);
    RunSeconds(0.3f);
    for (const Baby* b : AllBabies())
        EXPECT_NEAR(b->Model()->body->GetBlendShapeWeight(0), c.expected * 100, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Limits, WeightLimitTest,
                         testing::Values(WeightCase{0.9f, 0.2f, 1.0f},   // food on a full chain
                                         WeightCase{0.1f, -0.2f, 0.0f},  // exercise on a slim one
                                         WeightCase{0.3f, 0.2f, 0.5f})); // in between

TEST_F(PowerModesTest, WingsOpenAndCloseOnEveryBaby) {
    snake->OpenWings();
    for (const Baby* b : AllBabies()) EXPECT_EQ(b->Model()->wingsAnimator->LastTrigger(), "open");
    snake->CloseWings();
    snake->CloseWings();
    for (const Baby* b : AllBabies()) EXPECT_EQ(b->Model()->wingsAnimator->TriggerCount("close"), 2);
}

TEST_F(PowerModesTest, DumbbellModeShowsThemAndSetsThePose) {
    snake->StartDumbbell();
    for (const Baby* b : AllBabies()) {
        EXPECT_TRUE(b->animator()->GetBool("Dumbbell"));
        for (const auto& d : b->Model()->dumbbells) EXPECT_TRUE(d->ActiveSelf());
    }
    snake->EndDumbbell();
    for (const Baby* b : AllBabies()) {
        EXPECT_FALSE(b->animator()->GetBool("Dumbbell"));
        for (const auto& d : b->Model()->dumbbells) EXPECT_FALSE(d->ActiveSelf());
    }
}

// Two balls 4 s apart: the mode lasts until 6 s after the second; −0.3 at each pickup (the
// item's −0.2 and the mode's −0.1) and −0.1 once at the end.
TEST_F(PowerModesTest, ASecondBallRestartsTheSixSecondsAndTheModeEndsOnce) {
    snake->ChangeWeight(1);
    PickUpBall();
    EXPECT_FLOAT_EQ(snake->Weight(), 0.7f);
    EXPECT_TRUE(AllRiding());
    RunSeconds(4);
    PickUpBall();
    EXPECT_FLOAT_EQ(snake->Weight(), 0.4f);
    RunSeconds(5.9f);
    EXPECT_TRUE(AllRiding()) << "the first ball's end was dropped";
    EXPECT_FLOAT_EQ(snake->Weight(), 0.4f);
    RunSeconds(0.2f);
    EXPECT_TRUE(NoneRiding());
    EXPECT_NEAR(snake->Weight(), 0.3f, 1e-6f);
    RunSeconds(7);
    EXPECT_NEAR(snake->Weight(), 0.3f, 1e-6f);
}

// The end is timed in real time: a paused game still gets off the balls.
TEST_F(PowerModesTest, TheBallRollerEndsOnRealTime) {
    PickUpBall();
    engine::Time::SetTimeScale(0);
    RunSeconds(6.1f);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(NoneRiding());
}

TEST_F(PowerModesTest, TheBallRollerCanEndWithOnlyTheLeaderLeft) {
    PickUpBall();
    snake->FreeFirst();
    snake->FreeFirst();
    ASSERT_TRUE(snake->Babies().empty());
    RunSeconds(6.1f);
    EXPECT_FALSE(leader->ball->ActiveSelf());
    // Released babies keep what they had.
    for (const auto& b : snake->FreeBabies()) EXPECT_TRUE(b->ball->ActiveSelf());
}

// A follower added later starts slim: only the babies in the chain at a call take part.
TEST_F(PowerModesTest, AFollowerAddedLaterStartsAtWeightZero) {
    snake->ChangeWeight(0.6f);
    RunSeconds(0.3f);
    snake->Increase(false);
    const Baby* late = snake->Babies().back().Get();
    EXPECT_FLOAT_EQ(late->Model()->body->GetBlendShapeWeight(0), 0.0f);
    snake->ChangeWeight(0.1f);
    RunSeconds(0.3f);
    EXPECT_NEAR(late->Model()->body->GetBlendShapeWeight(0), 70.0f, 1e-3f);
}

} // namespace
