// The head's hit test: which colliders count, who takes the hit, repeated contact, and the
// frozen snake.

#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "platform/core/LogCapture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class HitTestTest : public snake_test::SnakeFixture {
protected:
    // One frame of the Play state's snake step.
    void Frame() {
        Step();
        snake->DoFrame();
    }
};

TEST_F(HitTestTest, WithoutFollowersTheLeaderTakesTheHit) {
    BuildSnake();
    snake->Init(0);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 0));
    probe->hitsBeforeOff = 1;
    Frame();
    ASSERT_EQ(probe->takers.size(), 1u);
    EXPECT_EQ(probe->takers[0], leader->GetGameObject());
}

TEST_F(HitTestTest, WithFollowersTheFrontFollowerTakesTheHit) {
    BuildSnake();
    snake->Init(2);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 0));
    probe->hitsBeforeOff = 1;
    Frame();
    ASSERT_EQ(probe->takers.size(), 1u);
    EXPECT_EQ(probe->takers[0], snake->Babies()[0]->GetGameObject());
}

TEST_F(HitTestTest, CollidersOnOtherLayersAreIgnored) {
    BuildSnake();
    snake->Init(0);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 0), 3);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(probe->takers.empty());
}

// The capsule reaches from the head's origin to 1 m above it, 0.3 m around its axis.
TEST_F(HitTestTest, OnlyCollidersTouchingTheCapsuleOnTheHeadCount) {
    BuildSnake(Vec3(0, 0, 0));
    snake->Init(0);
    snake->Head()->GetTransform().SetLocalPosition(Vec3(1.5f, 0, 0));
    // Unit boxes: one ending 0.4 m beside the axis, one starting 0.1 m above the capsule's top,
    // one starting 0.2 m beside the axis.
    snake_test::ProbeElement* beside = MakeProbe(Vec3(0.6f, 0.5f, 0));
    snake_test::ProbeElement* above = MakeProbe(Vec3(1.5f, 1.6f, 0));
    snake_test::ProbeElement* touching = MakeProbe(Vec3(2.2f, 0.5f, 0));
    Frame();
    EXPECT_TRUE(beside->takers.empty());
    EXPECT_TRUE(above->takers.empty());
    EXPECT_EQ(touching->takers.size(), 1u);
}

// An element that stays in the capsule is hit every frame until it switches itself off.
TEST_F(HitTestTest, PersistentContactHitsEveryFrameUntilTheElementSwitchesOff) {
    BuildSnake();
    snake->Init(1);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 0));
    probe->hitsBeforeOff = 3;
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(probe->takers.size(), 3u);
}

// Two elements touched at once: one per frame, the first collider the query returns.
TEST_F(HitTestTest, TwoElementsTouchedTogetherAreHandledOnePerFrame) {
    BuildSnake();
    snake->Init(0);
    snake_test::ProbeElement* first = MakeProbe(Vec3(0, 0.5f, 0));
    snake_test::ProbeElement* second = MakeProbe(Vec3(0, 0.5f, 0.3f));
    first->hitsBeforeOff = 1;
    second->hitsBeforeOff = 1;
    Frame();
    EXPECT_EQ(first->takers.size(), 1u);
    EXPECT_TRUE(second->takers.empty());
    Frame();
    EXPECT_EQ(second->takers.size(), 1u);
}

TEST_F(HitTestTest, AnElementLayerColliderWithoutElementIsReported) {
    BuildSnake();
    snake->Init(0);
    GameObject* stray = Make("Stray");
    stray->SetLayer(10);
    stray->GetTransform().SetPosition(Vec3(0, 0.5f, 0));
    stray->AddComponent<engine::BoxCollider>();
    Frame();
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Not is element"), 1u);
}

TEST_F(HitTestTest, AnElementAboveTheColliderIsFound) {
    BuildSnake();
    snake->Init(0);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 0));
    probe->hitsBeforeOff = 1;
    GameObject* shape = probe->GetGameObject()->Child(0);
    GameObject* deeper = Make("Deeper", shape);
    deeper->SetLayer(10);
    shape->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    deeper->AddComponent<engine::BoxCollider>();
    Frame();
    EXPECT_EQ(probe->takers.size(), 1u);
}

TEST_F(HitTestTest, AFrozenSnakeNeitherMovesItsFollowersNorHitsAnything) {
    BuildSnake();
    snake->Init(2);
    snake_test::ProbeElement* probe = MakeProbe(Vec3(0, 0.5f, 3));
    const auto before = FollowerPositions();
    snake->SetSnakeEnable(false);
    for (float z = 0.5f; z <= 3; z += 0.5f) {
        snake->MoveTo(Vec3(0, 0, z));
        Frame();
    }
    EXPECT_EQ(FollowerPositions(), before);
    EXPECT_TRUE(probe->takers.empty());
    snake->SetSnakeEnable(true);
    Frame();
    EXPECT_EQ(probe->takers.size(), 1u);
}

} // namespace
