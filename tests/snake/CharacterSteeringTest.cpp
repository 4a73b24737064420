// Steering by swipe (the finger measured 5.5 m in front of the camera) and the jump arcs.

#include <gtest/gtest.h>

#include <algorithm>

#include "SnakeFixture.h"
#include "platform/core/Input.h"
#include "platform/headless/HeadlessBackend.h"

using engine::Vec3;

namespace {

class CharacterSteeringTest : public snake_test::SnakeFixture {
protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        BuildSnake();
        snake->Init(0);
    }

    // One frame of steering, as the run states do it.
    void Frame() {
        Step();
        snake->DoSwpie();
    }
    // The finger held over the world x `x` on the plane 5.5 m in front of the camera.
    void HoldAt(float x) {
        const Vec3 screen = camera->WorldToScreenPoint(Vec3(x, 0, 5.5f));
        backend->SetPointer(true, {screen.x, screen.y});
    }
    float HeadX() const { return HeadLocal().x; }
};

// The head's target is its offset at touch-down plus 2.2 × the finger's world movement, held
// within ±2.8 of the centre line (half-width 3 minus 0.2).
TEST_F(CharacterSteeringTest, SwipesStopAtTheRoadsEdges) {
    // From the centre to the right edge (2.2 × 1.7 = 3.74 would leave the road), then a new
    // swipe from there across to the left edge (2.8 − 2.2 × 3.4).
    struct Swipe {
        float from, to, edge;
    };
    for (const Swipe swipe : {Swipe{0, 1.7f, 2.8f}, Swipe{1.7f, -1.7f, -2.8f}}) {
        HoldAt(swipe.from);
        Frame();
        HoldAt(swipe.to);
        float furthest = 0;
        for (int i = 0; i < 30; ++i) {
            Frame();
            furthest = std::max(furthest, std::abs(HeadX()));
        }
        EXPECT_NEAR(HeadX(), swipe.edge, 1e-4f) << swipe.to;
        EXPECT_LE(furthest, 2.8f + 1e-5f) << "never past the edge";
        backend->ReleasePointer();
        Frame();
    }
}

TEST_F(CharacterSteeringTest, TheHeadClosesNinetyPercentOfTheGapEachFrame) {
    HoldAt(0);
    Frame();
    HoldAt(0.5f); // target 1.1
    Frame();
    EXPECT_NEAR(HeadX(), 0.99f, 1e-4f); // 0.02 × 45 of 1.1
    Frame();
    EXPECT_NEAR(HeadX(), 1.089f, 1e-4f);
}

// Swiping switched off while the finger is down, the finger moving meanwhile: once allowed
// again the swipe starts over from the head's offset, so the head does not leap to the finger.
TEST_F(CharacterSteeringTest, ANewOriginIsTakenWhenSwipingIsAllowedAgain) {
    HoldAt(0);
    Frame();
    HoldAt(0.5f);
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_NEAR(HeadX(), 1.1f, 1e-4f);

    snake->SetCanSwipe(false);
    HoldAt(-0.5f);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(HeadX(), 1.1f, 1e-4f) << "frozen while swiping is off";

    snake->SetCanSwipe(true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(HeadX(), 1.1f, 1e-4f) << "the finger's place is the new origin";
    HoldAt(-0.3f); // 0.2 further right: 0.44 more
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(HeadX(), 1.54f, 1e-4f);
}

TEST_F(CharacterSteeringTest, ArrowKeysSteerWithoutTheRoadsLimits) {
    backend->SetKeyHeld(engine::Key::Right, true);
    for (int i = 0; i < 20; ++i) Frame(); // 0.4 s at 10 m/s
    EXPECT_NEAR(HeadX(), 4.0f, 1e-3f);
    backend->SetKeyHeld(engine::Key::Right, false);
    backend->SetKeyHeld(engine::Key::Left, true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(HeadX(), 3.0f, 1e-3f);
}

TEST_F(CharacterSteeringTest, NoJumpBeforeTheFirstRequest) {
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(snake->Jumping());
    EXPECT_FLOAT_EQ(HeadLocal().y, 0.0f);
}

// A jump's arc: air time 2v/g and top v²/2g.
struct ArcCase {
    const char* name;
    float velocity; // 0: the space key with whatever values are set
    float gravity;
    float airTime;
    float top;
};

class JumpArcTest : public CharacterSteeringTest, public testing::WithParamInterface<ArcCase> {
protected:
    // Frames the jump until it has landed; returns the highest head height seen, and the time
    // at which the snake stopped jumping in `landedAt`.
    float FlyOut(float& landedAt) {
        float top = 0;
        landedAt = -1;
        for (int frame = 1; frame < 200 && landedAt < 0; ++frame) {
            Frame();
            top = std::max(top, HeadLocal().y);
            if (!snake->Jumping()) landedAt = float(frame) * STEP;
        }
        Frame(); // the height of the last step reaches the head
        return top;
    }
};

TEST_P(JumpArcTest, RisesToTheTopAndLandsAfterTheAirTime) {
    const ArcCase c = GetParam();
    if (c.velocity > 0) {
        snake->Jump(c.velocity, c.gravity);
    } else {
        backend->TapKey(engine::Key::Space);
    }
    float landedAt = 0;
    const float top = FlyOut(landedAt);
    // The space key starts the jump inside the frame, after that frame's clock step.
    const float airTime = c.velocity > 0 ? landedAt : landedAt - STEP;
    EXPECT_NEAR(top, c.top, 2e-3f);
    EXPECT_GE(airTime, c.airTime - 1e-4f);
    EXPECT_LE(airTime, c.airTime + STEP + 1e-4f);
    EXPECT_NEAR(HeadLocal().y, 0.0f, 1e-4f);
    EXPECT_EQ(SoundCount("DM-CGS-47", 0.6f), 1);
}

INSTANTIATE_TEST_SUITE_P(Arcs, JumpArcTest,
                         testing::Values(ArcCase{"Kicker", 10.5f, 16, 21.0f / 16, 441.0f / 128},
                                         ArcCase{"Hurdle", 8, 20, 0.8f, 1.6f},
                                         ArcCase{"SpaceFirst", 0, 0, 5.0f / 8, 25.0f / 32}),
                         [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST_F(JumpArcTest, TheSpaceKeyReusesTheLastJumpsValues) {
    snake->Jump(8, 20);
    float landedAt = 0;
    FlyOut(landedAt);
    backend->TapKey(engine::Key::Space);
    const float top = FlyOut(landedAt);
    EXPECT_NEAR(top, 1.6f, 2e-3f);
    EXPECT_NEAR(landedAt - STEP, 0.8f, STEP + 1e-4f);
}

// A hurdle during a kicker jump changes nothing: the kicker's arc runs on and lands at 0.
TEST_F(JumpArcTest, ASecondRequestDuringAJumpIsIgnored) {
    snake->Jump(10.5f, 16);
    for (int i = 0; i < 10; ++i) Frame();
    snake->Jump(8, 20);
    snake->Jump();
    EXPECT_FLOAT_EQ(snake->startVelocity, 10.5f);
    EXPECT_FLOAT_EQ(snake->gravity, 16.0f);
    float landedAt = 0;
    const float top = FlyOut(landedAt);
    EXPECT_NEAR(top, 441.0f / 128, 2e-3f);
    EXPECT_NEAR(landedAt + 10 * STEP, 21.0f / 16, STEP);
    EXPECT_NEAR(HeadLocal().y, 0.0f, 1e-4f);
    EXPECT_EQ(SoundCount("DM-CGS-47", 0.6f), 1);
}

} // namespace
