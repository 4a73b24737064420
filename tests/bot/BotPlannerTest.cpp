// The bot's look-ahead on short test levels: what it lays on its grid.

#include <gtest/gtest.h>

#include <string>

#include "bot/BotPlanner.h"
#include "elements/BabyElement.h"
#include "elements/SimpleObstacle.h"
#include "support/RunHarness.h"

namespace {

// A straight road of 200 m with the given elements.
std::string Road(const std::string& elements, int snakeLength) {
    return R"({ "format": 1, "theme": "PurpleCity", "snakeLength": )" + std::to_string(snakeLength) +
           R"(, "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 200]] }, "elements": [)" +
           elements + "] } ] }";
}

class BotPlannerTest : public testing_support::RunHarness {
protected:
    // The run started on the road and stepped until the snake's root is `distance` metres in.
    Gameplay& RunTo(const std::string& elements, float distance, int snakeLength) {
        Gameplay& game = StartRun(Road(elements, snakeLength));
        Tap();
        while (game.Level()->TravelDistance() < distance) Step();
        return game;
    }

    // The slice and lane nearest to a place `ahead` metres in front of the root, `x` across.
    static int SliceAt(float ahead) {
        const int slice = int(std::lround(ahead / BotPlanner::SLICE));
        EXPECT_LT(slice, BotPlanner::SLICES) << ahead << " m is past the look-ahead";
        return std::min(slice, BotPlanner::SLICES - 1);
    }
    static int LaneAt(float x) { return int(std::lround((x + BotPlanner::MAX_OFFSET) / BotPlanner::LANE)); }

    BotPlanner planner;
};

TEST_F(BotPlannerTest, AColourWallCostsEachLaneItsColumnAndHoldsTheLaneBeforeIt) {
    // Three 2 m columns numbered 3, 1 and 2 across the road, 20 m ahead; three followers, so
    // the column of 3 takes them all but the run goes on.
    Gameplay& game =
        RunTo(R"({ "kind": "ColorObstacle", "fields": { "position": 40, "values": [3, 1, 4] } })", 20.0f, 3);
    const float ahead = 40.0f - game.Level()->TravelDistance();
    planner.Plan(game);
    // The wall's front face is a quarter metre before its centre.
    const int wall = SliceAt(ahead - 0.25f);
    struct Case {
        float x;
        float atLeast;
        float below;
    };
    // The column of 4 is more than the snake can pay: it stands for the run.
    for (const Case c : {Case{-2.0f, 30.0f, 40.0f}, Case{0.0f, 10.0f, 15.0f}, Case{2.0f, 1000.0f, 1e9f}}) {
        SCOPED_TRACE(c.x);
        EXPECT_GE(planner.Cost(wall, LaneAt(c.x)), c.atLeast);
        EXPECT_LT(planner.Cost(wall, LaneAt(c.x)), c.below);
    }
    EXPECT_TRUE(planner.Held(wall - 2));
    EXPECT_FALSE(planner.Held(wall - 8));
    EXPECT_FLOAT_EQ(planner.Cost(wall - 4, LaneAt(0.0f)), 0.0f);
}

TEST_F(BotPlannerTest, PickupsAreRewardsInTheirLaneOnceAndBlocksCostWhereTheyStand) {
    Gameplay& game = RunTo(R"({ "kind": "GroupElement", "fields": { "position": 30 }, "children": [
                                  { "kind": "Object", "transform": { "position": [-2, 0, 0] },
                                    "children": [ { "kind": "BabyElement", "fields": { "position": -1 } } ] } ] },
                              { "kind": "SimpleObstacle", "fields": { "position": 45 } })",
                           20.0f, 3);
    planner.Plan(game);
    const float travelled = game.Level()->TravelDistance();
    const int baby = SliceAt(30.0f - travelled);
    EXPECT_LT(planner.Cost(baby, LaneAt(-2.0f)), 0.0f);
    EXPECT_FLOAT_EQ(planner.Cost(baby, LaneAt(0.5f)), 0.0f);
    EXPECT_FLOAT_EQ(planner.Cost(baby + 2, LaneAt(-2.0f)), 0.0f);
    // The 2 m block with the head's reach and a little room: blocked within 1.4 m of the centre.
    const int block = SliceAt(45.0f - travelled);
    EXPECT_GT(planner.Cost(block, LaneAt(1.2f)), 0.0f);
    EXPECT_FLOAT_EQ(planner.Cost(block, LaneAt(1.6f)), 0.0f);
}

TEST_F(BotPlannerTest, AColliderCountsForTheElementItBelongsToAtTheTimeOfThePlan) {
    // A baby in the left lane and a block far to the right; the planner keeps, between
    // plans, which element each collider belongs to.
    Gameplay& game = RunTo(R"({ "kind": "GroupElement", "fields": { "position": 30 }, "children": [
                                  { "kind": "Object", "transform": { "position": [-2, 0, 0] },
                                    "children": [ { "kind": "BabyElement", "fields": { "position": -1 } } ] } ] },
                              { "kind": "SimpleObstacle", "fields": { "position": 60 } })",
                           20.0f, 3);
    const int baby = SliceAt(30.0f - game.Level()->TravelDistance());
    const int lane = LaneAt(-2.0f);
    for (int plan = 0; plan < 2; ++plan) {
        planner.Plan(game);
        EXPECT_LT(planner.Cost(baby, lane), 0.0f) << "plan " << plan;
    }
    BabyElement* element = Find<BabyElement>();
    ASSERT_NE(element, nullptr);
    engine::GameObject* babyObject = element->GetGameObject();
    SimpleObstacle* block = Find<SimpleObstacle>();
    ASSERT_NE(block, nullptr);
    engine::Destroy(element);
    Step();
    planner.Plan(game);
    EXPECT_FLOAT_EQ(planner.Cost(baby, lane), 0.0f) << "the element is gone: its collider rewards nothing";
    // Moved under the block, in place: the baby's colliders are the block's now.
    babyObject->SetParent(block->GetGameObject(), true);
    Step();
    planner.Plan(game);
    EXPECT_GT(planner.Cost(baby, lane), 0.0f) << "under the block, the collider is the block's";
}

TEST_F(BotPlannerTest, ANovicesLimitsHideWhatIsFarAndWidenWhatIsSolid) {
    // One block 10 m ahead and one 20 m ahead, both in the middle of the road.
    Gameplay& game = RunTo(R"({ "kind": "SimpleObstacle", "fields": { "position": 30 } },
                              { "kind": "SimpleObstacle", "fields": { "position": 40 } })",
                           20.0f, 3);
    const float travelled = game.Level()->TravelDistance();
    const int near = SliceAt(30.0f - travelled);
    const int far = SliceAt(40.0f - travelled);
    planner.Plan(game);
    EXPECT_GT(planner.Cost(far, LaneAt(0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(planner.Cost(near, LaneAt(1.6f)), 0.0f);

    BotPlanner novice;
    novice.SetLimits(12.0f, 0.3f);
    novice.Plan(game);
    EXPECT_GT(novice.Cost(near, LaneAt(0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(novice.Cost(far, LaneAt(0.0f)), 0.0f) << "20 m ahead is beyond a 12 m sight";
    // 0.3 m more room beside the 2 m block: 1.6 m from the centre is too close now, 2 m is not.
    EXPECT_GT(novice.Cost(near, LaneAt(1.6f)), 0.0f);
    EXPECT_FLOAT_EQ(novice.Cost(near, LaneAt(2.0f)), 0.0f);
}

} // namespace
