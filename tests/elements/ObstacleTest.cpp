// Solid walls, the breakable wall, jump pads and the kinds that do nothing: through their
// contact calls, and on the road where steering decides.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/BlockObstacle.h"
#include "elements/BreakObstacle.h"
#include "elements/ElementsFixture.h"
#include "elements/Hurdle.h"
#include "elements/Item.h"
#include "elements/Kicker.h"
#include "elements/MegaKicker.h"
#include "elements/Obstacle.h"
#include "elements/PatrolObstacle.h"
#include "elements/SimpleObstacle.h"
#include "elements/SpinObstacle.h"
#include "elements/Spinner.h"
#include "elements/Springs.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Collider.h"

using namespace elements_test;

namespace {

// Checks walls, jump pads and inert kinds in two ways: by calling Init and OnHit directly on a
// spawned element, or by running the snake along a road that holds one. Direct calls isolate a
// single contact, while the road runs show whether the lane taken leads to a loss or a win. Moving
// parts are checked by stepping a fixed number of frames and comparing the pose with the value
// worked out for that time. The solid walls, jump pads and placeholders share one test body per
// group, run for each kind by name.
class ObstacleTest : public ElementsFixture {
protected:
    // One enabled collider is enough for true, so false means that none of those found can be
    // touched any longer.
    static bool AnyColliderEnabled(const GameObject& element) {
        for (const engine::Collider* c : element.GetComponentsInChildren<engine::Collider>(true))
            if (c->Enabled()) return true;
        return false;
    }
    static float LocalX(const engine::Ref<GameObject>& o) { return o->GetTransform().LocalPosition().x; }
};

// --- solid walls ---

class SolidWallTest : public ObstacleTest, public ::testing::WithParamInterface<const char*> {};

// Two contacts in the same frame must both be charged: the length goes from 4 to 3 to 2, with no
// grace time between them. The wait of 1.1 s then passes the end of the slow-down, which brings
// the speed from 8 back to 10.
TEST_P(SolidWallTest, EveryContactTakesABabyAndTheWallStaysSolid) {
    Gameplay& game = StartRun(RoadLevel(3));
    auto* wall = Spawn<Element>(GetParam());
    wall->Init();
    wall->OnHit(Taker());
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    wall->OnHit(Taker());
    EXPECT_EQ(Snake().Length(), 2);
    EXPECT_TRUE(AnyColliderEnabled(*wall->GetGameObject()));
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f) << "the slow-down resets after 1 s";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolidWallTest,
                         ::testing::Values("SimpleObstacle", "BlockObstacle", "SpinObstacle",
                                           "PatrolObstacle"));

// No steering is set, so the snake stays in the wall's lane until nobody is left to pay.
TEST_F(ObstacleTest, AWallInTheLaneDrainsTheSnakeAndAWallBesideItIsPassed) {
    PlayOn(RoadLevel(3, R"({ "kind": "SimpleObstacle", "fields": { "position": 20 } })"));
    StepUntil([&] { return Lost(); }, 6.0f);
    EXPECT_TRUE(Lost()) << "running into the wall takes one baby per renewed contact";
}

// The same wall as in the test before, passed at 2.4 m to the side: all four bodies have to reach
// the finish.
TEST_F(ObstacleTest, SteeringAroundAWallKeepsEveryBaby) {
    PlayOn(RoadLevel(3, R"({ "kind": "SimpleObstacle", "fields": { "position": 20 } })", 60.0f));
    SteerTo(2.4f);
    StepUntil([&] { return Won() || Lost(); }, 10.0f);
    EXPECT_TRUE(Won()) << Errors();
    EXPECT_EQ(Snake().Length(), 4);
}

struct BlockCase {
    // JSON text of the array, pasted into the spawn fields as it stands.
    const char* actives;
    // One entry per block expected after Init, in the same order as x; both lists need the same
    // length because the test indexes them together.
    std::vector<bool> standing;
    std::vector<float> x; // centre of each block
};

class BlockShapeTest : public ObstacleTest, public ::testing::WithParamInterface<BlockCase> {};

// The blocks share a 6 m wall, so n blocks are 6 / n wide and block i is centred at -3 + (i + 0.5)
// * 6 / n. For four blocks that is a width of 1.5 and a first centre of -2.25.
TEST_P(BlockShapeTest, OneBlockPerEntryAcrossTheWallWithItsOwnCollider) {
    const BlockCase c = GetParam();
    StartRun(RoadLevel(1));
    auto* wall = Spawn<BlockObstacle>("BlockObstacle", std::string(R"({ "actives": )") + c.actives + " }");
    wall->Init();
    Step(); // surplus pieces are destroyed at the end of the frame
    ASSERT_EQ(wall->blocks.size(), c.standing.size());
    std::vector<engine::BoxCollider*> colliders;
    // The colliders sit on the wall object and not on the blocks, so hiding a block does not
    // disable its collider. Each one has to be switched and placed along with the block of the
    // same index.
    wall->GetGameObject()->GetComponents(colliders);
    ASSERT_EQ(colliders.size(), c.standing.size());
    for (size_t i = 0; i < c.standing.size(); ++i) {
        EXPECT_EQ(wall->blocks[i]->ActiveSelf(), c.standing[i]) << i;
        EXPECT_EQ(colliders[i]->Enabled(), c.standing[i]) << i;
        EXPECT_NEAR(LocalX(wall->blocks[i]), c.x[i], 1e-5f) << i;
        EXPECT_NEAR(colliders[i]->Center().x, c.x[i], 1e-5f) << i;
        EXPECT_NEAR(colliders[i]->Size().x, 6.0f / float(c.x.size()), 1e-5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Actives, BlockShapeTest,
                         ::testing::Values(BlockCase{"[true, false, true, true]",
                                                     {true, false, true, true},
                                                     {-2.25f, -0.75f, 0.75f, 2.25f}},
                                           BlockCase{"[false, true]", {false, true}, {-1.5f, 1.5f}},
                                           // No entries: the template's three blocks, none standing.
                                           BlockCase{"[]", {false, false, false}, {-2.0f, 0.0f, 2.0f}}));

// Three blocks of 2 m leave the middle one, from -1 to 1, open; the snake runs through it without
// steering.
TEST_F(ObstacleTest, TheGapInABlockWallIsTheWayThrough) {
    PlayOn(RoadLevel(
        3, R"({ "kind": "BlockObstacle", "fields": { "position": 20, "actives": [true, false, true] } })",
        60.0f));
    StepUntil([&] { return Won() || Lost(); }, 10.0f);
    EXPECT_TRUE(Won()) << Errors();
    EXPECT_EQ(Snake().Length(), 4) << "the centre lane is the gap";
}

// --- moving walls ---

TEST_F(ObstacleTest, ASpinningBarTurnsToItsAnglesAndStartsAgain) {
    StartRun(RoadLevel(1));
    auto* spin = Spawn<SpinObstacle>("SpinObstacle", R"({ "end": [0, 90, 0], "time": 1, "ease": "Linear" })");
    spin->Init();
    Step(25);
    EXPECT_NEAR(spin->move->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    Step(15);
    EXPECT_NEAR(spin->move->GetTransform().LocalEulerAngles().y, 72.0f, 1e-3f);
    Step(22);
    EXPECT_NEAR(spin->move->GetTransform().LocalEulerAngles().y, 21.6f, 1e-3f) << "restarted from 0";
}

// The ease is applied twice. Out-quad is 1 - (1 - t)^2, so 0.5 becomes 0.75 and then 0.9375, about
// 84.4 degrees; easing once would stop at 67.5.
TEST_F(ObstacleTest, AnEasedSpinEasesTheTurnAndTheWholeLoop) {
    StartRun(RoadLevel(1));
    auto* spin =
        Spawn<SpinObstacle>("SpinObstacle", R"({ "end": [0, 90, 0], "time": 1, "ease": "OutQuad" })");
    spin->Init();
    Step(25);
    // Half the loop: the sequence's out-quad makes it 0.75 of the turn's time, whose own
    // out-quad makes it 0.9375 of the angle.
    EXPECT_NEAR(spin->move->GetTransform().LocalEulerAngles().y, 90.0f * 0.9375f, 1e-2f);
}

// Half of the 1 s turn gives 45 of 90 degrees about z, while the contact made before it costs no
// baby and plays no sound.
TEST_F(ObstacleTest, ASpinnerTurnsButDoesNothingOnContact) {
    StartRun(RoadLevel(2));
    auto* spinner = Spawn<Spinner>("Spinner", R"({ "end": [0, 0, 90], "time": 1 })");
    spinner->Init();
    spinner->OnHit(Taker());
    Step(25);
    EXPECT_NEAR(spinner->move->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_TRUE(backend->audio.Plays().empty());
}

// One loop lasts 3 s, so the sample at 4.0 s repeats the one at 1.0 s, the middle of the outward
// leg. The last samples lie in the second loop and show that it pauses again as well.
TEST_F(ObstacleTest, APatrolPausesAtEachEndForever) {
    StartRun(RoadLevel(1));
    auto* patrol = Spawn<PatrolObstacle>(
        "PatrolObstacle",
        R"({ "start": [-2, 0, 0], "end": [2, 0, 0], "time": 1, "delay": 0.5, "ease": "linear" })");
    patrol->Init();
    EXPECT_FLOAT_EQ(LocalX(patrol->move), -2.0f);
    // Timeline of one loop: pause 0.5, leg 1 s, pause 0.5, leg back 1 s; then again.
    const std::vector<std::pair<float, float>> samples = {{0.25f, -2.0f}, {1.0f, 0.0f},   {1.75f, 2.0f},
                                                          {2.5f, 0.0f},   {3.25f, -2.0f}, {4.0f, 0.0f},
                                                          {4.75f, 2.0f}};
    int frames = 0;
    for (const auto& [at, x] : samples) {
        // Each sample time is turned into a frame count from the start, and only the difference is
        // stepped, so rounding does not add up. Times such as 0.25 s fall between two frames, but
        // they lie inside a pause, where one frame makes no difference.
        const int until = int(std::lround(at / STEP));
        Step(until - frames);
        frames = until;
        EXPECT_NEAR(LocalX(patrol->move), x, 1e-3f) << "at " << at << " s";
    }
}

// Init rewrites the delay field itself. The shift is random, so only its bounds can be checked:
// never below zero, and at most 0.5 above the 0.2 given here.
TEST_F(ObstacleTest, ARandomPatrolStartsFromItsOtherEndWithAShiftedPause) {
    StartRun(RoadLevel(1));
    auto* patrol = Spawn<PatrolObstacle>(
        "PatrolObstacle", R"({ "start": [-2, 0, 0], "end": [2, 0, 0], "delay": 0.2, "random": true })");
    patrol->Init();
    EXPECT_FLOAT_EQ(LocalX(patrol->move), 2.0f);
    EXPECT_GE(patrol->delay, 0.0f);
    EXPECT_LE(patrol->delay, 0.7f);
}

// --- the breakable wall ---

TEST_F(ObstacleTest, ABreakableWallTakesTheLastBabyOnceAndFliesApart) {
    StartRun(RoadLevel(3));
    // Fetched before the hit, because the baby leaves the snake's list with it and could not be
    // found there afterwards.
    GameObject* last = Snake().Babies().back()->GetGameObject();
    auto* wall = Spawn<BreakObstacle>("BreakObstacle", "{}", {0.0f, 0.0f, 30.0f});
    wall->OnHit(Taker());
    EXPECT_FALSE(AnyColliderEnabled(*wall->GetGameObject()));
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_FALSE(last->ActiveSelf());
    EXPECT_FALSE(Snake().HitObstacle());
    RunSeconds(1.1f);
    // Without this check an empty list would skip the loop and the test would pass with no
    // fragment examined.
    ASSERT_FALSE(wall->fragments.empty());
    for (const auto& fragment : wall->fragments) {
        const engine::Transform& t = fragment->GetTransform();
        EXPECT_NEAR(t.LocalScale().x, 0.0f, 1e-4f);
        EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-3f) << "one jump, landed";
        // Distance on the ground plane only; the height is checked separately above.
        const float spread = std::hypot(t.LocalPosition().x, t.LocalPosition().z);
        EXPECT_LE(spread, 5.0f + 1e-4f);
    }
}

// The fragments' places are stored before the contact and compared after 1.1 s, the time a break
// is given in the test above, so a flight that started late would show up too.
TEST_F(ObstacleTest, ABreakableWallMetWithoutAFollowerLosesTheRunAndStaysWhole) {
    StartRun(RoadLevel(0));
    auto* wall = Spawn<BreakObstacle>("BreakObstacle", "{}", {0.0f, 0.0f, 30.0f});
    std::vector<Vec3> before;
    before.reserve(wall->fragments.size());
    for (const auto& f : wall->fragments) before.push_back(f->GetTransform().LocalPosition());
    wall->OnHit(Taker());
    Step();
    EXPECT_TRUE(Lost());
    RunSeconds(1.1f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(wall->fragments[i]->GetTransform().LocalPosition(), before[i]) << i;
        EXPECT_FLOAT_EQ(wall->fragments[i]->GetTransform().LocalScale().x, 1.0f) << i;
    }
}

// --- jumps ---

struct JumpCase {
    const char* kind;
    float airTime; // 2 x velocity / gravity
};

class JumpPadTest : public ObstacleTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpPadTest, StartsAJumpOfItsValues) {
    const JumpCase c = GetParam();
    StartRun(RoadLevel(1));
    auto* pad = Spawn<Element>(c.kind);
    pad->OnHit(Taker());
    EXPECT_TRUE(Snake().Jumping());
    Step();
    EXPECT_EQ(Sounds("DM-CGS-47", 0.6f), 1);
    RunSeconds(c.airTime - 0.1f);
    EXPECT_TRUE(Snake().Jumping());
    RunSeconds(0.15f);
    EXPECT_FALSE(Snake().Jumping());
}

INSTANTIATE_TEST_SUITE_P(Pads, JumpPadTest,
                         ::testing::Values(JumpCase{"Kicker", 21.0f / 16.0f},
                                           JumpCase{"Springs", 21.0f / 16.0f}, JumpCase{"Hurdle", 0.8f}));

// The pad is read seven frames after the contact, when it has to stand 0.5 above its parent's
// origin.
TEST_F(ObstacleTest, ASpringShootsItsPadUp) {
    StartRun(RoadLevel(1));
    auto* springs = Spawn<Springs>("Springs");
    springs->OnHit(Taker());
    RunSeconds(0.14f);
    EXPECT_NEAR(springs->model->GetTransform().LocalPosition().y, 0.5f, 1e-5f);
}

TEST_F(ObstacleTest, AHurdleActsOnceAndMakesTheBabiesLighter) {
    StartRun(RoadLevel(1));
    Snake().ChangeWeight(1.0f);
    auto* hurdle = Spawn<Hurdle>("Hurdle");
    hurdle->OnHit(Taker());
    // Switching off this collider is what keeps the hurdle from acting a second time.
    EXPECT_FALSE(hurdle->hitCollider->Enabled());
    EXPECT_NEAR(Snake().Weight(), 0.75f, 1e-5f);
}

// --- kinds without effect ---

TEST_F(ObstacleTest, AMegaKickerDoesNothing) {
    StartRun(RoadLevel(2));
    auto* kicker = Spawn<MegaKicker>("MegaKicker");
    kicker->Init();
    kicker->OnHit(Taker());
    Step();
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_FALSE(Snake().Jumping());
    EXPECT_TRUE(backend->audio.Plays().empty());
}

class PlaceholderTest : public ObstacleTest, public ::testing::WithParamInterface<const char*> {};

// Init and OnHit each have to log one error line that starts with the kind's name. The element
// stays active and touchable, so a snake that meets it passes without losing a baby or earning a
// gem.
TEST_P(PlaceholderTest, ReportsNotImplementedAndChangesNothing) {
    const std::string kind = GetParam();
    Gameplay& game = StartRun(RoadLevel(2));
    auto* element = Spawn<Element>(kind.c_str());
    element->Init();
    element->OnHit(Taker());
    Step();
    EXPECT_EQ(ErrorLines(kind + ".Init is not implemented"), 1);
    EXPECT_EQ(ErrorLines(kind + ".OnHit is not implemented"), 1);
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_EQ(game.EarnedGem, 0);
    EXPECT_TRUE(element->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(AnyColliderEnabled(*element->GetGameObject()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaceholderTest, ::testing::Values("Item", "Obstacle"));

} // namespace
