// Counted obstacles: box stacks, cubes and colour walls, where the column under the baby pays
// and the designer arrays decide the row's shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/BoxObstacle.h"
#include "elements/ColorObstacle.h"
#include "elements/ColumnBox.h"
#include "elements/CubeObstacle.h"
#include "elements/ElementsFixture.h"
#include "platform/core/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

using namespace elements_test;

namespace {

// Feeds obstacles built from JSON designer fields a baby at a chosen x, so a test picks the column
// that is charged without steering there. The usual order is StartRun, Spawn, Init, then OnHit;
// after that the snake's length, the obstacle's own numbers and its pieces are compared.
// RoadLevel(n) gives n followers behind a leader, so the length starts at n + 1 and each paid
// contact lowers it by one. Two tests place the obstacle in the level instead and let the running
// snake meet it.
class CountedObstacleTest : public ElementsFixture {
protected:
    // Puts the baby that takes the hit at a world x (its place decides the column).
    static GameObject* TakerAt(float x) {
        GameObject* taker = Taker();
        Vec3 p = taker->GetTransform().Position();
        p.x = x;
        taker->GetTransform().SetPosition(p);
        return taker;
    }
    // Error lines that are exactly `text` (the box obstacle's column trace).
    int TraceLines(const std::string& text) const {
        // The whole text has to match because the trace is a bare number: a substring search for
        // "1" would also count "-1".
        int n = 0;
        for (const engine::LogLine& line : log->Lines())
            if (line.level == engine::LogLevel::Error && line.text == text) ++n;
        return n;
    }
    static engine::Rgba ColumnColor(const ColorObstacle& wall, size_t i) {
        return wall.renderers[i]->GetMaterial()->color;
    }
};

// --- box stacks ---

struct ColumnCase {
    float x;
    int index; // -1: no column
};

class BoxColumnIndexTest : public CountedObstacleTest, public ::testing::WithParamInterface<ColumnCase> {};

// Index -1 equals no i in the loop, so a miss demands that all four heights stay 1, the length
// stays 4 and no "-1" is traced. A hit empties just the named column, costs one follower and
// traces its index once.
TEST_P(BoxColumnIndexTest, TheColumnUnderTheBabyPays) {
    const ColumnCase c = GetParam();
    StartRun(RoadLevel(3));
    // Four columns of 1 m crates centred on the origin.
    auto* boxes = Spawn<BoxObstacle>("BoxObstacle", R"({ "heights": [1, 1, 1, 1] })");
    boxes->Init();
    ASSERT_EQ(boxes->columns.size(), 4u);
    boxes->OnHit(TakerAt(c.x));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes->columns[size_t(i)]->Height, i == c.index ? 0 : 1) << i;
    EXPECT_EQ(Snake().Length(), c.index < 0 ? 4 : 3);
    EXPECT_EQ(TraceLines(std::to_string(c.index)), c.index < 0 ? 0 : 1);
}

// The columns cover x from -2 to 2, so 0.2 is 2.2 m from the left edge and falls in column 2. The
// value -2.1 gives -0.1, which must count as outside; cutting it toward zero would wrongly charge
// column 0.
INSTANTIATE_TEST_SUITE_P(LocalX, BoxColumnIndexTest,
                         ::testing::Values(ColumnCase{-1.5f, 0}, ColumnCase{0.2f, 2}, ColumnCase{2.5f, -1},
                                           ColumnCase{-2.1f, -1}, ColumnCase{1.99f, 3}));

TEST_F(CountedObstacleTest, AColumnOfThreeTakesThreeBabiesOnTheRoadAndDisappears) {
    PlayOn(RoadLevel(5, R"({ "kind": "BoxObstacle", "fields": { "position": 20, "heights": [3] } })", 60.0f));
    auto* boxes = Find<BoxObstacle>();
    // Kept across the whole run: a used-up column is switched off, not destroyed, so its height
    // and active flag can still be read at the end.
    ColumnBox* column = boxes->columns.front().Get();
    std::vector<int> seen;
    StepUntil(
        [&] {
            // The stop condition also samples: it stores a height only when it differs from the
            // last one stored. The expected 3, 2, 1, 0 therefore shows that no two babies were
            // taken between two samples.
            if (seen.empty() || seen.back() != column->Height) seen.push_back(column->Height);
            return Won() || Lost();
        },
        12.0f);
    EXPECT_TRUE(Won()) << Errors();
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(column->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_EQ(TraceLines("0"), 3);
}

// Columns are 1 m wide and centred as a row, so two of them sit at -0.5 and 0.5. Crate k is
// centred at 0.5 + k, and the collider of a stack of 5 is 5 high with its centre at 2.5, which
// keeps its foot on the ground.
TEST_F(CountedObstacleTest, HeightsBuildTheColumnsAndTheirStacks) {
    StartRun(RoadLevel(1));
    auto* boxes = Spawn<BoxObstacle>("BoxObstacle", R"({ "heights": [5, 1] })");
    boxes->Init();
    Step();
    ASSERT_EQ(boxes->columns.size(), 2u);
    const ColumnBox& tall = *boxes->columns[0];
    EXPECT_FLOAT_EQ(tall.GetTransform().LocalPosition().x, -0.5f);
    EXPECT_FLOAT_EQ(boxes->columns[1]->GetTransform().LocalPosition().x, 0.5f);
    ASSERT_GE(tall.GetGameObject()->ChildCount(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        const GameObject* crate = tall.GetGameObject()->Child(k);
        EXPECT_TRUE(crate->ActiveSelf()) << k;
        EXPECT_FLOAT_EQ(crate->GetTransform().LocalPosition().y, 0.5f + float(k)) << k;
    }
    EXPECT_EQ(tall.boxCollider->Size(), Vec3(1, 5, 1));
    EXPECT_EQ(tall.boxCollider->Center(), Vec3(0, 2.5f, 0));
    EXPECT_EQ(boxes->columns[1]->boxCollider->Size(), Vec3(1, 1, 1));
    // A crate beyond the column's height stays as an inactive child, which is why the child count
    // above is only a lower bound.
    EXPECT_FALSE(boxes->columns[1]->GetGameObject()->Child(1)->ActiveSelf());
}

// --- cubes ---

TEST_F(CountedObstacleTest, ACubeTakesABabyPerContactWhileItsValueLastsAndFliesOff) {
    StartRun(RoadLevel(4));
    auto* cubes = Spawn<CubeObstacle>("CubeObstacle", R"({ "values": [1, 0, 2] })");
    cubes->Init();
    Step();
    ASSERT_EQ(cubes->cubes.size(), 3u);
    EXPECT_FALSE(cubes->cubes[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(cubes->GetComponent<engine::BoxCollider>()->Size().x, 4.5f)
        << "the row's collider spans it";

    cubes->OnHit(TakerAt(0.0f)); // the cube worth nothing
    EXPECT_EQ(Snake().Length(), 5);
    cubes->OnHit(TakerAt(1.5f));
    cubes->OnHit(TakerAt(1.5f));
    cubes->OnHit(TakerAt(1.5f)); // used up
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_EQ(cubes->values, (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(Snake().HitObstacle()) << "the camera keeps chasing";
    // The wait lets the used-up cube finish shrinking to nothing; the untouched first cube must
    // keep its scale of 1.5.
    RunSeconds(0.6f);
    EXPECT_NEAR(cubes->cubes[2]->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cubes->cubes[0]->GetTransform().LocalScale().x, 1.5f);
}

// With no follower to pay, the value must stay 2 and the cube must keep its size, even after the
// time a fly-off would take.
TEST_F(CountedObstacleTest, ACubeMetWithoutAFollowerLosesTheRunAndStays) {
    StartRun(RoadLevel(0));
    auto* cubes = Spawn<CubeObstacle>("CubeObstacle", R"({ "values": [2] })");
    cubes->Init();
    cubes->OnHit(TakerAt(0.0f));
    Step();
    EXPECT_TRUE(Lost());
    EXPECT_EQ(cubes->values, (std::vector<int>{2}));
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(cubes->cubes[0]->GetTransform().LocalScale().x, 1.5f);
}

// --- colour walls ---

constexpr const char* FOUR_COLOURS = R"("colors": ["#FF0000", "#00FF00", "#0000FF", "#FFFF00"])";
const engine::Rgba RED{1, 0, 0, 1};
const engine::Rgba GREEN{0, 1, 0, 1};

// Follows one column through its whole life. Before any push the colour entry is the value minus
// one; after a push it is the value left, modulo the number of colours. That is why 2 and 1 both
// show entry 1, and 0 shows entry 0.
TEST_F(CountedObstacleTest, AColumnNumberedTwoWithFourColours) {
    Gameplay& game = StartRun(RoadLevel(4));
    auto* wall =
        Spawn<ColorObstacle>("ColorObstacle", std::string(R"({ "values": [2], )") + FOUR_COLOURS + " }");
    wall->Init();
    Step();
    ASSERT_EQ(wall->renderers.size(), 1u);
    GameObject* column = wall->renderers[0]->GetGameObject();
    EXPECT_EQ(ColumnColor(*wall, 0), GREEN) << "value 2 starts on colour entry 1";
    EXPECT_EQ(wall->texts[0]->text, "2");
    EXPECT_FALSE(wall->breakFX->ActiveSelf());

    wall->OnHit(TakerAt(0.0f));
    EXPECT_EQ(wall->texts[0]->text, "1");
    EXPECT_EQ(ColumnColor(*wall, 0), GREEN) << "after a push: entry 1 mod 4";
    EXPECT_TRUE(column->ActiveSelf());
    EXPECT_FALSE(Snake().CanSwipe());
    EXPECT_EQ(Snake().Length(), 4);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(column->GetTransform().LocalPosition().z, 0.5f) << "the pushed column gives way";
    EXPECT_FLOAT_EQ(game.Speed, 8.0f) << "the slow-down stays while pushing";

    wall->OnHit(TakerAt(0.0f));
    EXPECT_FALSE(column->ActiveSelf());
    EXPECT_EQ(ColumnColor(*wall, 0), RED);
    EXPECT_TRUE(wall->breakFX->ActiveSelf());
    EXPECT_EQ(wall->breakFX->GetTransform().LocalPosition(), column->GetTransform().LocalPosition());
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_FALSE(Snake().CanSwipe());

    wall->OnHit(TakerAt(0.0f)); // the column is used up: the snake is through
    EXPECT_TRUE(Snake().CanSwipe());
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
    EXPECT_FALSE(wall->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(Snake().Length(), 3);
}

// Two bodies meet a column of 3: the first push takes the only follower, and the second finds none
// and ends the run with the column still standing.
TEST_F(CountedObstacleTest, AColourWallPushedWithTooFewBabiesLosesTheRun) {
    StartRun(RoadLevel(1));
    auto* wall = Spawn<ColorObstacle>("ColorObstacle", R"({ "values": [3] })");
    wall->Init();
    wall->OnHit(TakerAt(0.0f));
    Step();
    EXPECT_FALSE(Lost());
    wall->OnHit(TakerAt(0.0f));
    Step();
    EXPECT_TRUE(Lost());
}

// Two columns share the 6 m wall, so x = -1.5 is the middle of the first, whose value is 0.
// Passing there must cost nothing and must leave a valid speed although no earlier push stored one
// to restore.
TEST_F(CountedObstacleTest, AWallFirstTouchedOnAUsedUpColumnKeepsTheSnakeRunning) {
    Gameplay& game = StartRun(RoadLevel(2));
    auto* wall = Spawn<ColorObstacle>("ColorObstacle", R"({ "values": [0, 2] })");
    wall->Init();
    EXPECT_FALSE(wall->renderers[0]->GetGameObject()->ActiveSelf());
    wall->OnHit(TakerAt(-1.5f));
    EXPECT_FLOAT_EQ(game.Speed, 10.0f) << "no push recorded a speed: the part's speed";
    EXPECT_TRUE(Snake().CanSwipe());
    EXPECT_EQ(Snake().Length(), 3);
}

TEST_F(CountedObstacleTest, ValuesBuildTheColumnsAcrossTheWall) {
    StartRun(RoadLevel(1));
    auto* wall = Spawn<ColorObstacle>("ColorObstacle", R"({ "values": [1, 2, 3, 4, 5] })");
    // Measured before Init, because Init rescales the columns and the numbers are their children;
    // the comparison below shows that the rescaling is compensated.
    const float numberWidth = wall->texts[0]->GetTransform().LossyScale().x;
    wall->Init();
    Step();
    ASSERT_EQ(wall->renderers.size(), 5u);
    ASSERT_EQ(wall->texts.size(), 5u);
    EXPECT_EQ(wall->MinValue(), 1);
    for (size_t i = 0; i < 5; ++i) {
        const engine::Transform& column = wall->renderers[i]->GetTransform();
        EXPECT_NEAR(column.LocalScale().x, 1.2f, 1e-5f) << i;
        EXPECT_NEAR(column.LocalPosition().x, -2.4f + 1.2f * float(i), 1e-5f) << i;
        EXPECT_EQ(wall->texts[i]->text, std::to_string(i + 1));
        EXPECT_TRUE(wall->texts[i]->GetGameObject()->IsChildOf(&column.Owner()))
            << "each number rides on its column";
        EXPECT_NEAR(wall->texts[i]->GetTransform().LossyScale().x, numberWidth, 1e-5f)
            << "numbers keep their size";
        EXPECT_EQ(ColumnColor(*wall, i), wall->colors[i]) << i;
    }
    // The column under a point follows the new widths.
    EXPECT_EQ(wall->ColumnIndexAt({-2.9f, 0, 0}), 0);
    EXPECT_EQ(wall->ColumnIndexAt({0.7f, 0, 0}), 3);
    EXPECT_EQ(wall->ColumnIndexAt({9.0f, 0, 0}), 4) << "clamped to the row";
}

// Three columns of 2 m are centred at -2, 0 and 2, so steering to -2 meets the value 2 and costs
// two of the five bodies. The collider going off marks the breakthrough, so the checks wait for
// that and not just for the first touch.
TEST_F(CountedObstacleTest, APushedColourWallOnTheRoadCostsItsColumn) {
    Gameplay& game = PlayOn(RoadLevel(
        4, R"({ "kind": "ColorObstacle", "fields": { "position": 25, "values": [2, 5, 1] } })", 80.0f));
    auto* wall = Find<ColorObstacle>();
    SteerTo(-2.0f); // the left column, numbered 2
    ASSERT_TRUE(StepUntil([&] { return wall->Hited(); }, 5.0f)) << Errors();
    ASSERT_TRUE(StepUntil([&] { return !wall->GetComponent<engine::BoxCollider>()->Enabled(); }, 5.0f));
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_TRUE(Snake().CanSwipe());
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
    EXPECT_EQ(wall->values, (std::vector<int>{0, 5, 1}));
    StepUntil([&] { return Won() || Lost(); }, 10.0f);
    EXPECT_TRUE(Won());
}

} // namespace
