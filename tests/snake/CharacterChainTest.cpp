// The chain without a run: set-up, the trail and the followers' placement, growing with the
// bounce wave and the pop-up, releasing at the finish, the chain-wide animation call.

#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "platform/core/Quat.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

class CharacterChainTest : public snake_test::SnakeFixture {};

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(CharacterChainTest, InitWithoutFollowersKeepsOnlyTheLeaderAndHidesTheLabel) {
    BuildSnake();
    snake->Init(0);
    EXPECT_EQ(snake->Length(), 1);
    EXPECT_TRUE(snake->Babies().empty());
    EXPECT_FALSE(snake->Alive());
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(LabelText(), "1");
    // The leader starts idle, so the set-up's Idle sends it nothing.
    EXPECT_EQ(leader->State(), BabyTrigger::Idle);
    EXPECT_EQ(leader->animator()->LastTrigger(), "");
}

TEST_F(CharacterChainTest, InitWithThreeFollowersNamesThemAndPlacesThemBehindTheHead) {
    BuildSnake(Vec3(2, 0, 10));
    snake->Init(3);
    ASSERT_EQ(snake->Babies().size(), 3u);
    EXPECT_EQ(snake->Length(), 4);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(LabelText(), "4");
    const char* names[] = {"Body 2", "Body 3", "Body 4"};
    for (size_t i = 0; i < 3; ++i) {
        const Baby* follower = snake->Babies()[i].Get();
        EXPECT_EQ(follower->GetGameObject()->Name(), names[i]);
        // Copies live beside the root, so nothing carries them along.
        EXPECT_EQ(follower->GetGameObject()->Parent(), world);
        ExpectNear(follower->GetTransform().Position(), Vec3(2, 0, 10 - float(i + 1)));
        ExpectNear(snake->Positions()[i + 1], Vec3(2, 0, 10 - float(i + 1)));
    }
    ExpectNear(snake->Positions()[0], Vec3(2, 0, 10));
}

TEST_F(CharacterChainTest, FollowersAreCopiesThatPointAtTheirOwnModelAndBall) {
    BuildSnake();
    snake->Init(2);
    for (const auto& follower : snake->Babies()) {
        GameObject* own = follower->GetGameObject();
        ASSERT_NE(follower->Model(), nullptr);
        EXPECT_NE(follower->Model(), leader->Model());
        EXPECT_TRUE(follower->Model()->GetGameObject()->IsChildOf(own));
        EXPECT_TRUE(follower->Neck()->IsChildOf(own));
        ASSERT_TRUE(follower->ball);
        EXPECT_TRUE(follower->ball->IsChildOf(own));
        // Init hides the dumbbells of a new follower.
        for (const auto& d : follower->Model()->dumbbells) EXPECT_FALSE(d->ActiveSelf());
    }
}

TEST_F(CharacterChainTest, InitTintsTheExplosionAndRegistersThePools) {
    BuildSnake();
    snake->Init(0);
    const engine::Rgba tint = leader->Model()->mainColor;
    GameObject* fx = snake->explodeFX.Get();
    EXPECT_EQ(fx->GetComponent<engine::ParticleSystem>()->startColor, tint);
    EXPECT_EQ(fx->Child(0)->GetComponent<engine::ParticleSystem>()->startColor, tint);
    for (const char* tag : {Character::EXPLODE_BABY_TAG, Character::INCREASE_ANIMATION_TAG,
                            Character::DECREASE_ANIMATION_TAG}) {
        ASSERT_NE(CoolPool::Instance()->Find(tag), nullptr) << tag;
        EXPECT_EQ(CoolPool::Instance()->Find(tag)->size(), size_t(Character::POOLED_COPIES)) << tag;
        EXPECT_EQ(PooledInUse(tag), 0) << tag;
    }
}

// A head that jumps 2.5 spacings in one frame adds one trail point only; the followers sit on
// their front points until the trail has caught up.
TEST_F(CharacterChainTest, AHeadFarAheadAddsOnePointPerFrameAndFollowersClampToTheirFrontPoints) {
    BuildSnake();
    snake->Init(2);
    snake->MoveTo(Vec3(0, 0, 2.5f));
    snake->Move();
    ASSERT_EQ(snake->Positions().size(), 3u);
    ExpectNear(snake->Positions()[0], Vec3(0, 0, 1));
    ExpectNear(snake->Positions()[1], Vec3(0, 0, 0));
    ExpectNear(snake->Positions()[2], Vec3(0, 0, -1));
    ExpectNear(FollowerPositions()[0], Vec3(0, 0, 1));
    ExpectNear(FollowerPositions()[1], Vec3(0, 0, 0));

    snake->Move(); // still 1.5 spacings ahead: one more point, then halfway along
    ExpectNear(snake->Positions()[0], Vec3(0, 0, 2));
    ExpectNear(FollowerPositions()[0], Vec3(0, 0, 1.5f));
    ExpectNear(FollowerPositions()[1], Vec3(0, 0, 0.5f));
}

// Followers trail the head's path: each sits as far along its own segment as the head is past
// the newest point. Rotations are taken from where the bodies were before this frame's move:
// the head looks from follower 0, follower 0 from follower 1, and the last one copies the head.
TEST_F(CharacterChainTest, FollowersKeepTheirSpacingAlongTheTrailAndLookAlongTheChain) {
    BuildSnake();
    snake->Init(2);
    snake->MoveTo(Vec3(0, 0, 0.4f));
    snake->Move();
    EXPECT_EQ(snake->Positions().size(), 3u); // 0.4 < one spacing: no new point
    ExpectNear(FollowerPositions()[0], Vec3(0, 0, -0.6f));
    ExpectNear(FollowerPositions()[1], Vec3(0, 0, -1.6f));

    // The head steps 1.5 m sideways: the new point is made one spacing towards it.
    snake->MoveTo(Vec3(0, 0, 0));
    snake->Head()->GetTransform().SetLocalPosition(Vec3(1.5f, 0, 0));
    snake->Move();
    ExpectNear(snake->Positions()[0], Vec3(1, 0, 0));
    ExpectNear(FollowerPositions()[0], Vec3(0.5f, 0, 0));
    ExpectNear(FollowerPositions()[1], Vec3(0, 0, -0.5f));

    auto look = [](Vec3 from, Vec3 to) {
        return Quat::LookRotation(engine::Normalize(to - from), Vec3::Up());
    };
    const Quat head = look(Vec3(0, 0, -0.6f), Vec3(1.5f, 0, 0));
    EXPECT_TRUE(engine::ApproxEqual(snake->Head()->GetTransform().Rotation(), head, 1e-4f));
    EXPECT_TRUE(engine::ApproxEqual(snake->Babies()[0]->GetTransform().Rotation(),
                                    look(Vec3(0, 0, -1.6f), Vec3(0.5f, 0, 0)), 1e-4f));
    EXPECT_TRUE(engine::ApproxEqual(snake->Babies()[1]->GetTransform().Rotation(), head, 1e-4f));
}

TEST_F(CharacterChainTest, TheHeadFacesForwardWithoutFollowers) {
    BuildSnake();
    snake->Init(0);
    snake->Head()->GetTransform().SetLocalRotation(Quat::Euler(0, 40, 0));
    snake->Move();
    EXPECT_TRUE(engine::ApproxEqual(snake->Head()->GetTransform().LocalRotation(), Quat::Identity()));
}

TEST_F(CharacterChainTest, TheLabelFacesTheCamera) {
    BuildSnake();
    snake->Init(2);
    camera->GetTransform().SetRotation(Quat::Euler(30, 10, 0));
    snake->Move();
    EXPECT_TRUE(
        engine::ApproxEqual(snake->amountText->GetTransform().Rotation(), Quat::Euler(30, 10, 0), 1e-5f));
}

// The leader's height is the head's jump height; the followers' is measured above the road,
// which needs a run (see the run tests).
TEST_F(CharacterChainTest, TheLeaderTakesTheHeadsHeightAsItsGroundDistance) {
    BuildSnake();
    snake->Init(0);
    snake->Head()->GetTransform().SetLocalPosition(Vec3(0, 0.9f, 0));
    snake->Move();
    EXPECT_FLOAT_EQ(leader->GroundDistance(), 0.9f);
    EXPECT_EQ(leader->State(), BabyTrigger::Jump);
}

// Growing with a bounce: the new follower at the back, the pop-up on the head with its sound,
// and a pulse running from the front follower to the back one, 0.04 s apart.
TEST_F(CharacterChainTest, IncreaseWithBounceShowsThePopUpAndRunsTheWaveFrontToBack) {
    BuildSnake();
    snake->Init(2);
    Step();
    snake->Increase(true);
    ASSERT_EQ(snake->Babies().size(), 3u);
    EXPECT_EQ(LabelText(), "4");
    EXPECT_EQ(snake->Babies()[2]->GetGameObject()->Name(), "Body 4");
    EXPECT_EQ(SoundCount("DM-CGS-21", 0.3f), 1);
    EXPECT_EQ(LightHaptics(), 1);
    ASSERT_EQ(PooledInUse(Character::INCREASE_ANIMATION_TAG), 1);
    for (const auto& copy : *CoolPool::Instance()->Find(Character::INCREASE_ANIMATION_TAG)) {
        if (!copy->ActiveInHierarchy()) continue;
        EXPECT_EQ(copy->Parent(), snake->Head());
        ExpectNear(copy->GetTransform().LocalPosition(), Vec3(0, 0.2f, 0));
    }

    auto scaleOf = [&](size_t i) { return snake->Babies()[i]->Model()->GetTransform().LocalScale().x; };
    // Follower 0 pulses at once; follower 2 starts 0.08 s later.
    EXPECT_GT(scaleOf(0), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(2), 1.0f);
    Step(2);
    EXPECT_GT(scaleOf(1), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(2), 1.0f);
    Step(2);
    EXPECT_GT(scaleOf(2), 1.0f);
    RunSeconds(0.3f);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 1.0f) << i;

    RunSeconds(1.5f); // the pop-up goes back to the pool
    EXPECT_EQ(PooledInUse(Character::INCREASE_ANIMATION_TAG), 0);
}

TEST_F(CharacterChainTest, IncreaseWithoutBounceIsSilent) {
    BuildSnake();
    snake->Init(1);
    snake->Increase(false);
    EXPECT_EQ(snake->Length(), 3);
    EXPECT_EQ(SoundCount("DM-CGS-21", 0.3f), 0);
    EXPECT_EQ(LightHaptics(), 0);
    EXPECT_EQ(PooledInUse(Character::INCREASE_ANIMATION_TAG), 0);
}

TEST_F(CharacterChainTest, FreeFirstHandsTheFrontFollowerOverAndShortensTheTrail) {
    BuildSnake();
    snake->Init(2);
    const Baby* front = snake->Babies()[0].Get();
    const Baby* back = snake->Babies()[1].Get();
    snake->FreeFirst();
    ASSERT_EQ(snake->FreeBabies().size(), 1u);
    EXPECT_EQ(snake->FreeBabies()[0].Get(), front);
    ASSERT_EQ(snake->Babies().size(), 1u);
    EXPECT_EQ(snake->Babies()[0].Get(), back);
    EXPECT_EQ(snake->Length(), 2);
    EXPECT_EQ(LabelText(), "2");

    // The released baby is no longer placed by the chain.
    const Vec3 released = front->GetTransform().Position();
    snake->MoveTo(Vec3(0, 0, 0.5f));
    snake->Move();
    ExpectNear(front->GetTransform().Position(), released);
}

TEST_F(CharacterChainTest, FreeFirstWithOnlyTheLeaderEmptiesTheTrailAndStopsMove) {
    BuildSnake();
    snake->Init(0);
    snake->FreeFirst();
    EXPECT_TRUE(snake->Positions().empty());
    EXPECT_TRUE(snake->FreeBabies().empty());
    EXPECT_EQ(LabelText(), "0");
    EXPECT_FALSE(LabelShown());
    // Move does nothing any more: the leader's height is no longer refreshed.
    snake->Head()->GetTransform().SetLocalPosition(Vec3(0, 2, 0));
    snake->Move();
    EXPECT_FLOAT_EQ(leader->GroundDistance(), 0.0f);
    snake->FreeFirst(); // nothing left to remove
    EXPECT_EQ(LabelText(), "0");
}

TEST_F(CharacterChainTest, SwitchAnimationReachesTheLeaderAndEveryFollower) {
    BuildSnake();
    snake->Init(2);
    snake->SwitchAnimation(BabyTrigger::Running);
    snake->SwitchAnimation(BabyTrigger::Running);
    EXPECT_EQ(leader->animator()->TriggerCount("Running"), 1);
    for (const auto& follower : snake->Babies()) {
        EXPECT_EQ(follower->State(), BabyTrigger::Running);
        EXPECT_EQ(follower->animator()->TriggerCount("Running"), 1);
    }
}

} // namespace
