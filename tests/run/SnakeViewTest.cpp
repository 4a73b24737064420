// The snake as the player sees and steers it in the game scene: the camera makes it big
// enough to read on its road, a short drag moves it a readable distance, and its count label
// stays over the leader wherever it steers.

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {
namespace {

using testing_support::LevelText;

using engine::Vec2;
using engine::Vec3;

class SnakeViewTest : public testing_support::RunHarness {
protected:
    // A run on a long straight road, started, with the finger lifted.
    Gameplay& Running() {
        Gameplay& game = StartRun(LevelText({{500.0f, 10.0f}}));
        Tap();
        Step(5);
        return game;
    }

    // Holds the finger down at `from`, slides it to `to` and holds it there a few frames.
    void Drag(Vec2 from, Vec2 to) {
        backend->SetPointer(true, from);
        Step();
        backend->SetPointer(true, to);
        Step(15);
    }

    static float HeadX(Gameplay& game) { return game.Character()->Head()->GetTransform().LocalPosition().x; }
};

TEST_F(SnakeViewTest, AFiftyPixelDragMovesTheSnakeMostOfAMetre) {
    Gameplay& game = Running();
    const float before = HeadX(game);
    Drag({270.0f, 300.0f}, {320.0f, 300.0f});
    EXPECT_GT(HeadX(game) - before, 0.8f);
    EXPECT_LT(HeadX(game) - before, 1.0f);
    // Crossing from one edge of the road to the other takes well under the screen's width.
    backend->ReleasePointer();
    Step();
    Drag({60.0f, 300.0f}, {60.0f + 0.65f * 540.0f, 300.0f});
    EXPECT_NEAR(HeadX(game), 2.8f, 1e-3f) << "the head reached the right edge";
}

TEST_F(SnakeViewTest, TheRoadFillsTheScreenAtTheSnakeAndTheLeaderStandsLow) {
    Gameplay& game = Running();
    const engine::Camera& camera = *game.Camera();
    const Vec3 leader = game.Character()->Head()->GetTransform().Position();
    const Vec3 left = camera.WorldToScreenPoint(leader + Vec3{-3.0f, 0.0f, 0.0f});
    const Vec3 right = camera.WorldToScreenPoint(leader + Vec3{3.0f, 0.0f, 0.0f});
    EXPECT_GT((right.x - left.x) / 540.0f, 0.85f)
        << "the road's width at the leader, as a share of the screen";
    // Pixels from the bottom: the leader stands in the lower half, clear of the bottom edge,
    // with room under it for the chain.
    const float down = 1.0f - camera.WorldToScreenPoint(leader).y / 960.0f;
    EXPECT_GT(down, 0.55f);
    EXPECT_LT(down, 0.75f);
}

TEST_F(SnakeViewTest, TheCountLabelStaysOverTheLeaderAtTheRoadsEdge) {
    Gameplay& game = Running();
    Drag({270.0f, 300.0f}, {540.0f, 300.0f});
    ASSERT_GT(HeadX(game), 2.5f) << "the snake is at the right edge";
    const Vec3 head = game.Character()->Head()->GetTransform().Position();
    const Vec3 label = game.Character()->amountText->GetTransform().Position();
    // Straight above the leader in the world, so on screen it stands on the leader's own
    // upright line (the road's centre is 2.8 m away).
    EXPECT_NEAR(label.x, head.x, 0.01f);
    EXPECT_NEAR(label.z, head.z, 0.01f);
    EXPECT_GT(label.y, head.y + 1.0f);
}

} // namespace
} // namespace run_test
