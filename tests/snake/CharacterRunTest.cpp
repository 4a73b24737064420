// The snake inside a run: losing babies (throw-back, slow-down, the run lost), the post-hit
// window of the camera, and the followers' height above the road.

#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "track/LevelPart.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class CharacterRunTest : public snake_test::SnakeFixture {
protected:
    Level* TheLevel() const { return run->Level(); }
    float Travelled() const { return TheLevel()->TravelDistance(); }
    bool Lost() const { return log->Contains(engine::LogLevel::Warning, "Change state to: Lose"); }
    // The decrease pop-ups shown so far, with their sound.
    int DecreasePopUps() const { return SoundCount("DM-CGS-01", 0.5f); }
};

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(CharacterRunTest, TheRunSetsTheSnakeUpOnTheRoad) {
    BuildRun(3);
    EXPECT_EQ(snake->Length(), 4);
    EXPECT_EQ(LabelText(), "4");
    const LevelPart* road = TheLevel()->CurrentPart();
    ExpectNear(snake->GetTransform().Position(), road->GetPointAtTime(6 / road->Length()));
    ExpectNear(FollowerPositions()[2], Vec3(0, 0, 3));
}

// Two followers: the head steps back onto follower 0's place, follower 0 onto follower 1's,
// and follower 1 is left invisible where the head was.
TEST_F(CharacterRunTest, DecreaseWithTwoFollowersThrowsBackAndDropsTheSecond) {
    BuildRun(2);
    const Vec3 headBefore = HeadPosition();
    const Vec3 secondBefore = FollowerPositions()[1];
    Baby* second = snake->Babies()[1].Get();
    GameObject* lost = snake->Decrease(true);

    EXPECT_EQ(lost, second->GetGameObject());
    EXPECT_FALSE(second->Model()->GetGameObject()->ActiveSelf());
    ExpectNear(second->GetTransform().Position(), headBefore);
    ASSERT_EQ(snake->Babies().size(), 1u);
    EXPECT_EQ(snake->Positions().size(), 2u);
    EXPECT_EQ(LabelText(), "2");
    EXPECT_TRUE(LabelShown());
    EXPECT_FLOAT_EQ(Travelled(), 5.0f);
    ExpectNear(HeadPosition(), Vec3(0, 0, 5));
    ExpectNear(FollowerPositions()[0], secondBefore);

    EXPECT_EQ(DecreasePopUps(), 1);
    EXPECT_EQ(LightHaptics(), 1);
    EXPECT_FLOAT_EQ(run->Speed, 8.0f);
    EXPECT_EQ(PooledInUse(Character::EXPLODE_BABY_TAG), 1);
    RunSeconds(2.01f); // the explosion goes back to the pool after 2 s
    EXPECT_EQ(PooledInUse(Character::EXPLODE_BABY_TAG), 0);
    EXPECT_FLOAT_EQ(run->Speed, 10.0f) << "back to the part's speed after 1 s";
}

// The pools outlive a run: an explosion copy made while another skin was worn shows in the
// colour of the skin worn now.
TEST_F(CharacterRunTest, AnExplosionMadeForAnEarlierSkinShowsInTheLeadersColour) {
    BuildRun(2);
    const engine::Rgba now{0.1f, 0.7f, 0.3f, 1};
    ASSERT_NE(leader->Model()->mainColor, now);
    leader->Model()->mainColor = now;
    snake->Init(0); // the next run's set-up, with the copies of this one still in the pool
    snake->Decrease(true);
    ASSERT_EQ(PooledInUse(Character::EXPLODE_BABY_TAG), 1);
    for (const auto& copy : *CoolPool::Instance()->Find(Character::EXPLODE_BABY_TAG)) {
        if (!copy || !copy->ActiveSelf()) continue;
        EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>()->startColor, now);
        EXPECT_EQ(copy->Child(0)->GetComponent<engine::ParticleSystem>()->startColor, now);
    }
}

TEST_F(CharacterRunTest, DecreaseWithOneFollowerLeavesOnlyTheLeader) {
    BuildRun(1);
    const Vec3 headBefore = HeadPosition();
    Baby* only = snake->Babies()[0].Get();
    EXPECT_EQ(snake->Decrease(false), only->GetGameObject());
    EXPECT_TRUE(snake->Babies().empty());
    EXPECT_EQ(snake->Positions().size(), 1u);
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(LabelText(), "1");
    EXPECT_FALSE(only->Model()->GetGameObject()->ActiveSelf());
    ExpectNear(only->GetTransform().Position(), headBefore);
    EXPECT_FLOAT_EQ(Travelled(), 5.0f);
    EXPECT_FALSE(Lost());

    snake->Increase(false);
    EXPECT_EQ(LabelText(), "2");
    EXPECT_TRUE(LabelShown());
}

// With no follower the run is lost; the chain stays as it was, but the pop-up and the
// slow-down still happen.
TEST_F(CharacterRunTest, DecreaseWithoutFollowersLosesTheRunAndChangesNothingElse) {
    BuildRun(0);
    run->Play();
    Step();
    const auto trail = snake->Positions();
    const float travelled = Travelled();
    EXPECT_EQ(snake->Decrease(true), nullptr);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(snake->Babies().empty());
    EXPECT_EQ(snake->Positions(), trail);
    EXPECT_EQ(LabelText(), "1");
    EXPECT_FLOAT_EQ(Travelled(), travelled);
    EXPECT_EQ(DecreasePopUps(), 1);
    EXPECT_FLOAT_EQ(run->Speed, 8.0f);
}

TEST_F(CharacterRunTest, DecreaseLastWithoutFollowersLosesTheRunWithOnlyThePopUp) {
    BuildRun(0);
    run->Play();
    Step();
    EXPECT_EQ(snake->DecreaseLast(), nullptr);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(snake->Positions().size(), 1u);
    EXPECT_EQ(DecreasePopUps(), 1);
    EXPECT_FLOAT_EQ(run->Speed, 10.0f);
}

// The last follower goes to the newest trail point; no throw-back, no slow-down, no window.
TEST_F(CharacterRunTest, DecreaseLastTakesTheBackFollowerWithoutThrowingBack) {
    BuildRun(2);
    RunSeconds(1); // past the start of the clock, so the window is closed
    Baby* back = snake->Babies()[1].Get();
    GameObject* lost = snake->DecreaseLast();
    EXPECT_EQ(lost, back->GetGameObject());
    ExpectNear(back->GetTransform().Position(), snake->Positions()[0]);
    EXPECT_TRUE(back->Model()->GetGameObject()->ActiveSelf()) << "the caller hides it";
    EXPECT_EQ(snake->Babies().size(), 1u);
    EXPECT_EQ(snake->Positions().size(), 2u);
    EXPECT_EQ(LabelText(), "2");
    EXPECT_FLOAT_EQ(Travelled(), 6.0f);
    EXPECT_FLOAT_EQ(run->Speed, 10.0f);
    EXPECT_EQ(DecreasePopUps(), 1);
    snake->DoFrame();
    EXPECT_FALSE(snake->HitObstacle());
}

// bodyDistance 1, speed 10 and a smoothed frame time of 0.02 s: the camera holds for 0.2 s of
// real time after a loss.
TEST_F(CharacterRunTest, ThePostHitWindowLastsOneSpacingOfTravel) {
    BuildRun(3);
    RunSeconds(1); // past the start of the clock, so the window is closed
    snake->DoFrame();
    ASSERT_FALSE(snake->HitObstacle());
    snake->Decrease(true);
    run->Speed = 10; // the window as at the part's own speed
    const double hitAt = engine::Time::RealtimeSinceStartup();
    double closedAt = 0;
    for (int i = 0; i < 20 && closedAt == 0; ++i) {
        Step();
        run->Speed = 10;
        snake->DoFrame();
        if (!snake->HitObstacle()) closedAt = engine::Time::RealtimeSinceStartup();
    }
    EXPECT_NEAR(closedAt - hitAt, 0.2, STEP + 1e-6);
}

TEST_F(CharacterRunTest, ForceFlowClosesTheWindowAtOnce) {
    BuildRun(3);
    RunSeconds(1);
    snake->Decrease(true);
    Step();
    snake->DoFrame();
    ASSERT_TRUE(snake->HitObstacle());
    snake->ForceFlow();
    EXPECT_FALSE(snake->HitObstacle());
    Step();
    snake->DoFrame();
    EXPECT_FALSE(snake->HitObstacle());
}

// While playing the level moves the root; with the snake switched off the followers stay.
TEST_F(CharacterRunTest, AFrozenSnakeLetsTheLevelCarryOnlyTheHeadAndLeader) {
    BuildRun(2);
    run->Play();
    Step(10);
    const auto before = FollowerPositions();
    const Vec3 leaderBefore = leader->GetTransform().Position();
    snake->SetSnakeEnable(false);
    Step(10);
    EXPECT_EQ(FollowerPositions(), before);
    EXPECT_GT(leader->GetTransform().Position().z, leaderBefore.z + 1.5f);
}

// Followers are measured against the road at their own distance behind the head: on a flat
// road a follower on the ground reads 0; in a flight every baby reads the flight height.
TEST_F(CharacterRunTest, FollowersReadTheirHeightAboveTheRoad) {
    BuildRun(2);
    run->Play();
    Step(5);
    for (const auto& b : snake->Babies()) EXPECT_NEAR(b->GroundDistance(), 0.0f, 1e-3f);
    snake->Jump(10.5f, 16);
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, snake->Babies()[1]->GroundDistance());
    }
    EXPECT_GT(highest, 3.0f) << "the followers rise along the head's path";
    EXPECT_EQ(snake->Babies()[1]->State(), BabyTrigger::Jump);
}

// In a flight every baby is at the flight height: rising to it, each one flies, and the air
// line opens their wings as it is entered.
TEST_F(CharacterRunTest, EveryBabyFliesOnAnAirLine) {
    BuildRun(2, 10, true);
    run->Play();
    for (int i = 0; i < 100 && !TheLevel()->CurrentPart()->IsAirLine(); ++i) Step();
    ASSERT_TRUE(TheLevel()->CurrentPart()->IsAirLine());
    Step(2);
    EXPECT_EQ(leader->State(), BabyTrigger::Fly);
    EXPECT_EQ(leader->Model()->wingsAnimator->LastTrigger(), "open");
    for (const auto& b : snake->Babies()) {
        EXPECT_FLOAT_EQ(b->GroundDistance(), 5.0f);
        EXPECT_EQ(b->State(), BabyTrigger::Fly);
        EXPECT_EQ(b->Model()->wingsAnimator->LastTrigger(), "open");
    }
}

} // namespace
