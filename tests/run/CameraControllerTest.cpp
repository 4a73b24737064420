// The chasing camera: how much of the gap to the follow point one frame closes, the snap at
// long frames, the exact placement at set-up, and holding still while the snake is hit.

#include <cmath>

#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "run/CameraController.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {

using testing_support::LevelText;
namespace {

using engine::Quat;
using engine::Vec3;

class CameraControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = Make("Camera")->AddComponent<CameraController>();
        target = Make("Target");
        // 60 m ahead and turned 60° to the right: fractions of the gap read off directly.
        target->GetTransform().SetPositionAndRotation({0.0f, 0.0f, 60.0f}, Quat::Euler(0.0f, 60.0f, 0.0f));
    }

    // One frame of `seconds` (so the smoothed frame time is exactly that), then one chase.
    void ChaseAfterFrameOf(float seconds) {
        engine->SetFixedStep(seconds);
        Step();
        ASSERT_FLOAT_EQ(engine::Time::SmoothDeltaTime(), seconds);
        controller->Chase(target->GetTransform());
    }

    Vec3 CameraPosition() const { return controller->GetTransform().Position(); }
    float TurnedDegrees() const {
        return engine::Angle(Quat::Identity(), controller->GetTransform().Rotation());
    }

    CameraController* controller = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(CameraControllerTest, A60thOfASecondClosesFiveSixthsOfTheGap) {
    ChaseAfterFrameOf(1.0f / 60.0f);
    EXPECT_NEAR(CameraPosition().z, 50.0f, 1e-3f);
    EXPECT_NEAR(TurnedDegrees(), 50.0f, 0.05f);
    // The next frame closes 5/6 of what is left.
    controller->Chase(target->GetTransform());
    EXPECT_NEAR(CameraPosition().z, 60.0f - 10.0f / 6.0f, 1e-3f);
}

class CameraSnapTest : public CameraControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(CameraSnapTest, LongFramesLandOnTheTargetPose) {
    ChaseAfterFrameOf(GetParam());
    EXPECT_NEAR(CameraPosition().z, 60.0f, 1e-4f);
    EXPECT_NEAR(TurnedDegrees(), 60.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CameraSnapTest, ::testing::Values(1.0f / 50.0f, 1.0f / 30.0f, 0.25f));

TEST_F(CameraControllerTest, OffsetIsAddedInWorldAxes) {
    controller->offset = {0.0f, 2.0f, 0.0f};
    controller->ChaseImmediate(target->GetTransform());
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
}

TEST_F(CameraControllerTest, DisabledChaseDoesNotMoveButChaseImmediateStillPlaces) {
    controller->ChaseEnable = false;
    ChaseAfterFrameOf(1.0f / 60.0f);
    EXPECT_EQ(CameraPosition(), Vec3::Zero());
    controller->ChaseImmediate(target->GetTransform());
    EXPECT_EQ(CameraPosition(), Vec3(0.0f, 0.0f, 60.0f));
    EXPECT_EQ(controller->GetTransform().Rotation(), target->GetTransform().Rotation());
}

// In the run: the camera stands on the follow point at set-up, and holds still while the
// snake's hit window is open.
class CameraInRunTest : public testing_support::RunHarness {};

TEST_F(CameraInRunTest, SnapsAtSetUpAndHoldsStillWhileHit) {
    Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
    const engine::Transform& camera = game.Camera()->GetTransform();
    const engine::Transform& follow = game.Character()->FlowCamera()->GetTransform();
    EXPECT_NEAR((camera.Position() - follow.Position()).Length(), 0.0f, 1e-4f);
    Tap();
    Step(10);
    // A lost baby opens the post-hit window (bodyDistance x Speed x frame time, 0.17 s here).
    game.Character()->Decrease(true);
    const Vec3 held = camera.Position();
    Step(3);
    ASSERT_TRUE(game.Character()->HitObstacle());
    EXPECT_EQ(camera.Position(), held);
    Step(10);
    ASSERT_FALSE(game.Character()->HitObstacle());
    EXPECT_GT(camera.Position().z, held.z);
}

} // namespace
} // namespace run_test
