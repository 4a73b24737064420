// The snake as the player sees and steers it in the game scene: the camera makes it big
// enough to read on its road, a short drag moves it a readable distance, and its count label
// stays over the leader wherever it steers.

#include <cmath>
#include <string>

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

// The common 9:16 portrait, a wider phone (3:5) and a tall one (9:21).
struct WindowShape {
    const char* name;
    int width, height;
};

class SnakeInViewTest : public SnakeViewTest, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(SnakeInViewTest, TheRoadReadsBigAndASnakeAtEitherEdgeStaysWholeInView) {
    const WindowShape shape = GetParam();
    backend->SetScreenSize(shape.width, shape.height);
    Gameplay& game = Running();
    const engine::Camera& camera = *game.Camera();
    const float width = float(shape.width);
    const float height = float(shape.height);
    {
        const Vec3 leader = game.Character()->Head()->GetTransform().Position();
        const Vec3 left = camera.WorldToScreenPoint(leader + Vec3{-3.0f, 0.0f, 0.0f});
        const Vec3 right = camera.WorldToScreenPoint(leader + Vec3{3.0f, 0.0f, 0.0f});
        const float share = (right.x - left.x) / width;
        EXPECT_GT(share, 0.7f) << "the road's width at the leader, as a share of the screen";
        EXPECT_LT(share, 0.9f) << "the road's edges show beside the leader";
        // The leader stands in the lower half, clear of the bottom edge, with room under it
        // for the chain.
        const float up = camera.WorldToScreenPoint(leader).y / height;
        EXPECT_GT(up, 0.25f);
        EXPECT_LT(up, 0.45f);
    }
    for (const float side : {1.0f, -1.0f}) {
        const float from = side > 0.0f ? 40.0f : width - 40.0f;
        Drag({from, 300.0f}, {from + side * 0.7f * width, 300.0f});
        backend->ReleasePointer();
        // The first follower reaches the edge too, a body spacing later on the same trail.
        Step(30);
        ASSERT_NEAR(HeadX(game), side * 2.8f, 1e-3f);
        const Character& snake = *game.Character();
        const Vec3 follower = snake.Babies().front()->GetTransform().Position();
        // Half a figure's width beyond each body's centre, and the count over the leader.
        const struct {
            const char* what;
            Vec3 point;
        } marks[] = {{"the leader", snake.Head()->GetTransform().Position() + Vec3{side * 0.3f, 0.0f, 0.0f}},
                     {"the first follower", follower + Vec3{side * 0.3f, 0.0f, 0.0f}},
                     {"the count", snake.amountText->GetTransform().Position()}};
        for (const auto& mark : marks) {
            const Vec3 at = camera.WorldToScreenPoint(mark.point);
            EXPECT_GT(at.x, 0.0f) << mark.what << " at side " << side;
            EXPECT_LT(at.x, width) << mark.what << " at side " << side;
            EXPECT_GT(at.y, 0.0f) << mark.what << " at side " << side;
            EXPECT_LT(at.y, height) << mark.what << " at side " << side;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SnakeInViewTest,
                         ::testing::Values(WindowShape{"Common", 540, 960}, WindowShape{"Wide", 576, 960},
                                           WindowShape{"Tall", 540, 1260}),
                         [](const auto& info) { return std::string(info.param.name); });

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
