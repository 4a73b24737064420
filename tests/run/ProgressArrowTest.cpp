// The level progress arrow: hidden before the run, then 610 units times the share travelled.

#include "platform/ui/RectTransform.h"
#include "support/RunHarness.h"

namespace run_test {

using testing_support::LevelText;
namespace {

class ProgressArrowTest : public testing_support::RunHarness {
protected:
    static float ArrowX(const Gameplay& game) { return game.progressArrow->AnchoredPosition().x; }
    static bool BarShown(const Gameplay& game) {
        return game.progressArrow->GetGameObject()->Parent()->ActiveSelf();
    }
};

TEST_F(ProgressArrowTest, HiddenAndUnmovedBeforeTheRun) {
    Gameplay& game = StartRun(LevelText({{200.0f, 10.0f}}));
    Step(30);
    EXPECT_FALSE(BarShown(game));
    EXPECT_EQ(ArrowX(game), 0.0f);
}

TEST_F(ProgressArrowTest, StartsSixMetresInAndFollowsTheDistance) {
    Gameplay& game = StartRun(LevelText({{200.0f, 10.0f}, {100.0f, 10.0f}}));
    Tap();
    EXPECT_TRUE(BarShown(game));
    // The level starts 6 m in; each frame of play adds smoothed frame time x speed first.
    const float travelled = game.Level()->GlobalTravelDistance();
    EXPECT_GE(travelled, 6.0f);
    EXPECT_LT(travelled, 6.0f + 2.0f * STEP * 10.0f + 1e-4f);
    EXPECT_NEAR(ArrowX(game), 610.0f * travelled / game.Level()->Length(), 1e-3f);
    Step(50);
    EXPECT_NEAR(ArrowX(game), 610.0f * game.Level()->GlobalTravelDistance() / game.Level()->Length(), 1e-3f);
}

TEST_F(ProgressArrowTest, ReachesTheEndWhenTheLevelIsPassed) {
    // Passing the end of the last part wins in the same frame the arrow reaches the end.
    Gameplay& game = StartRun(LevelText({{40.0f, 20.0f}, {20.0f, 20.0f}, {10.0f, 20.0f}}));
    const float y = game.progressArrow->AnchoredPosition().y;
    Tap();
    float x = 0.0f;
    for (int i = 0; i < 500 && game.IsPlaying(); ++i) {
        Step();
        EXPECT_GE(ArrowX(game), x);
        x = ArrowX(game);
    }
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_FLOAT_EQ(x, 610.0f);
    EXPECT_EQ(game.progressArrow->AnchoredPosition().y, y);
}

} // namespace
} // namespace run_test
