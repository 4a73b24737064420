// A lost baby is felt: the picture shakes and the screen flashes red for a moment, the camera
// itself keeps its chase, and gains are not mistaken for hits.

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "run/HitFeedback.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {
namespace {

using testing_support::RoadLevel;

class HitFeedbackTest : public testing_support::RunHarness {
protected:
    // A run of `snakeLength` followers playing towards a block across the centre 20 m ahead.
    Gameplay& TowardsABlock(int snakeLength) {
        return PlayOn(
            RoadLevel(snakeLength, R"({ "kind": "SimpleObstacle", "fields": { "position": 26 } })"));
    }
    static HitFeedback& Feedback() { return *engine::SceneManager::FindFirst<HitFeedback>(false); }
    static engine::UiImage& Flash() { return *Feedback().flash.Get(); }
    static float Shake() { return Run().Camera()->drawOffset.Length(); }
};

TEST_F(HitFeedbackTest, ALostBabyShakesThePictureAndFlashesRedThenBothDieAway) {
    Gameplay& game = TowardsABlock(5);
    EXPECT_EQ(Shake(), 0.0f);
    EXPECT_FALSE(Flash().Enabled());
    ASSERT_TRUE(StepUntil([&] { return game.Character()->Losses() > 0; }, 4.0f))
        << "the snake reached the block";
    Step();
    EXPECT_GT(Shake(), 0.02f);
    EXPECT_TRUE(Flash().Enabled());
    EXPECT_GT(Flash().color.a, 0.1f);
    // The camera's own pose follows the chase alone: the picture's offset is not in it.
    const engine::Transform& follow = game.Character()->FlowCamera()->GetTransform();
    EXPECT_LT((game.Camera()->GetTransform().Position() - follow.Position()).Length(), 0.5f);

    // Steer clear of the block so that no new loss restarts the feedback, and let it fade.
    SteerTo(2.5f);
    ASSERT_TRUE(
        StepUntil([&] { return game.Character()->Head()->GetTransform().LocalPosition().x > 1.5f; }, 1.0f));
    const int losses = game.Character()->Losses();
    RunSeconds(0.6f);
    ASSERT_EQ(game.Character()->Losses(), losses);
    EXPECT_EQ(Shake(), 0.0f);
    EXPECT_FALSE(Flash().Enabled());
    EXPECT_EQ(Feedback().Strength(), 0.0f);
}

TEST_F(HitFeedbackTest, TheHitThatLosesTheRunIsFeltToo) {
    TowardsABlock(0);
    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 4.0f));
    Step();
    EXPECT_GT(Feedback().Strength(), 0.5f);
    EXPECT_TRUE(Flash().Enabled());
}

TEST_F(HitFeedbackTest, APickedUpBabyIsNoHit) {
    Gameplay& game = PlayOn(RoadLevel(2, R"({ "kind": "BabyElement", "fields": { "position": 12 } })"));
    const size_t before = game.Character()->Babies().size();
    ASSERT_TRUE(StepUntil([&] { return game.Character()->Babies().size() > before; }, 2.0f));
    Step(2);
    EXPECT_EQ(Feedback().Strength(), 0.0f);
    EXPECT_EQ(Shake(), 0.0f);
}

} // namespace
} // namespace run_test
