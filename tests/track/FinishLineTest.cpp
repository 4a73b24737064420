// The finish stretches: the balloon row a finish flight lays out and fades, and the ground
// finish that lays out nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "elements/BonusCoinElement.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/FinishLine.h"
#include "track/FinishLinePlus.h"
#include "track/TrackRunFixture.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// Checks the two finish stretches, first standing alone and then as the last part of a played run.
// The fixture hangs balloon children under a "Finish" object and adds the component without
// calling Init, because the tests set length, colours and fog distances first and Init lays the
// row out from them. After Init the tests read labels, places, scale and visibility from the
// balloons, and opacity after a direct fade call or a stepped frame. Enter and Exit bracket the
// time in which stepping fades the row. The ground finish goes through the same helpers to show
// that its balloons stay untouched.
class FinishLineTest : public track_test::TrackRunFixture {
protected:
    template <class T = FinishLine>
    T* MakeFinish(int balloons) {
        GameObject* object = Make("Finish");
        for (int i = 0; i < balloons; ++i) Make("Balloon", object)->AddComponent<BonusCoinElement>();
        return object->AddComponent<T>();
    }

    // Passing true also returns inactive balloons. The tests depend on this, since they index or
    // loop over balloons that are hidden at that moment.
    static std::vector<BonusCoinElement*> Balloons(const FinishLine& finish) {
        return finish.GetGameObject()->GetComponentsInChildren<BonusCoinElement>(true);
    }
};

TEST_F(FinishLineTest, FourBalloonsAreLabelledScaledAndStoodOnTheFlyLine) {
    FinishLine* finish = MakeFinish(4);
    finish->length = 60;
    // One balloon hidden in the template still takes its place in the row.
    Balloons(*finish)[2]->GetGameObject()->SetActive(false);
    finish->Init();

    const auto balloons = Balloons(*finish);
    ASSERT_EQ(finish->BonusElements().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The label counts from one while place and scale use the zero-based index: the last
        // balloon (i = 3) reads X4, stands at 25 + 15 = 40 m and is scaled by 1.03.
        const float index = float(i);
        const BonusCoinElement* b = balloons[i];
        EXPECT_EQ(finish->BonusElements()[i].Get(), b);
        EXPECT_EQ(b->Text(), "X" + std::to_string(i + 1));
        // Part times 25/60, 30/60, 35/60, 40/60 of a 60 m line, 3 m up with the default profile.
        const Vec3 p = b->GetTransform().LocalPosition();
        EXPECT_NEAR(p.z, 25 + 5 * index, 1e-4f);
        EXPECT_NEAR(p.y, 3, 1e-5f);
        // The sideways place is scattered, so only its bounds can be checked here: 2 m to the left
        // and 1 m to the right.
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_PRED_FORMAT3(VecNear, b->GetTransform().LocalScale(), Vec3::One() * (1 + 0.01f * index),
                            1e-6f);
    }
    // Without colours nothing is hidden by the layout.
    EXPECT_TRUE(balloons[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(finish->IsActive());
}

TEST_F(FinishLineTest, SidewaysScatterIsUnevenlyLeftAndRight) {
    // A large row makes the scatter come near both of its ends, which four balloons could not
    // show. The extremes start at 0, inside the range, so the loop can only widen them.
    FinishLine* finish = MakeFinish(200);
    finish->Init();
    float least = 0, most = 0;
    for (const BonusCoinElement* b : Balloons(*finish)) {
        least = std::min(least, b->GetTransform().LocalPosition().x);
        most = std::max(most, b->GetTransform().LocalPosition().x);
    }
    EXPECT_LT(least, -1.5f);
    EXPECT_GT(most, 0.5f);
    EXPECT_GE(least, -2.0f);
    EXPECT_LE(most, 1.0f);
}

TEST_F(FinishLineTest, WithColoursTheBalloonsWaitHidden) {
    FinishLine* finish = MakeFinish(3);
    // A single colour is enough to switch the layout from visible to hidden balloons; they then
    // wait for Enter to show them.
    finish->colors = {engine::Rgba::White()};
    finish->Init();
    for (const BonusCoinElement* b : Balloons(*finish)) EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
}

// With the defaults every balloon is past the end (part time 2.5 and more): its place is the
// end point horizontally while its height keeps the line's unclamped slope.
TEST_F(FinishLineTest, BalloonsPastTheEndKeepTheSlopeOfTheLine) {
    FinishLine* finish = MakeFinish(1);
    // A pitch of -10 degrees tilts the line upwards. The 10 m default length ends about 1.74 m up,
    // and the balloon at part time 2.5 stands at 3 + 2.5 * 1.74, about 7.34 m, though its z stops
    // at the end point.
    finish->GetTransform().SetRotation(Quat::Euler(-10, 0, 0));
    finish->Init();
    const Vec3 end = finish->EndPoint();
    EXPECT_NEAR(end.y, 10 * std::sin(10 * engine::DEG2_RAD), 1e-4f);
    const Vec3 p = Balloons(*finish)[0]->GetTransform().Position();
    EXPECT_NEAR(p.z, end.z, 1e-4f);
    EXPECT_NEAR(p.y, 3 + 2.5f * end.y, 1e-4f);
}

TEST_F(FinishLineTest, FlyLineFollowsTheObjectsForwardAxis) {
    FinishLine* finish = MakeFinish(0);
    // A quarter turn makes forward point along +x. The end is then 1 + 10 = 11 in x, and the
    // half-way point is 5 m along and 3 m above the line. The orientation is the same at each part
    // time because the line is straight.
    finish->GetTransform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(0, 90, 0));
    EXPECT_PRED_FORMAT3(VecNear, finish->OutDirection(), Vec3(1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, finish->EndPoint(), Vec3(11, 2, 3), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, finish->GetPointAtTime(0.5f), Vec3(6, 5, 3), 1e-5f);
    const Quat q = finish->GetDirectionAtTime(0);
    EXPECT_TRUE(engine::ApproxEqual(q, finish->GetDirectionAtTime(1)));
    EXPECT_TRUE(engine::ApproxEqual(q, finish->GetDirectionAtTime(0.7f)));
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(q), Vec3(1, 0, 0), 1e-5f);
}

// One sample of the fade curve: the distance from head to balloon in metres and the opacity
// expected there.
struct FadeCase {
    float distance;
    float alpha;
};

class BalloonFade : public FinishLineTest, public testing::WithParamInterface<FadeCase> {};

// Opaque up to 20 m from the head, transparent from 25 m, linear in between.
TEST_P(BalloonFade, AlphaFollowsTheDistanceToTheHead) {
    FinishLine* finish = MakeFinish(1);
    finish->Init();
    BonusCoinElement* balloon = Balloons(*finish)[0];
    // The head is set back from the balloon's own position along z alone, so the scatter and the
    // height cancel out and the distance is exactly the case's number.
    const Vec3 head = balloon->GetTransform().Position() - Vec3(0, 0, GetParam().distance);
    finish->FadeBonusElements(head);
    EXPECT_NEAR(balloon->Alpha(), GetParam().alpha, 1e-5f);
}

// The middle case gives (25 - 22.5) / (25 - 20) = 0.5; the others sit on both limits and well
// outside them, where alpha must stay clamped to 1 or 0.
INSTANTIATE_TEST_SUITE_P(Cases, BalloonFade,
                         testing::Values(FadeCase{5, 1}, FadeCase{20, 1}, FadeCase{22.5f, 0.5f},
                                         FadeCase{25, 0}, FadeCase{40, 0}));

TEST_F(FinishLineTest, EqualFogDistancesSwitchInsteadOfDividingByZero) {
    FinishLine* finish = MakeFinish(1);
    // Equal limits leave a fade range of zero width. One metre on either side of 20 must give
    // fully opaque or fully transparent; the value at exactly 20 is left open.
    finish->minFogDistance = finish->maxFogDistance = 20;
    finish->Init();
    BonusCoinElement* balloon = Balloons(*finish)[0];
    finish->FadeBonusElements(balloon->GetTransform().Position() - Vec3(0, 0, 19));
    EXPECT_EQ(balloon->Alpha(), 1.0f);
    finish->FadeBonusElements(balloon->GetTransform().Position() - Vec3(0, 0, 21));
    EXPECT_EQ(balloon->Alpha(), 0.0f);
}

// Entering shows the waiting balloons and plays the take-off sound; while current, the frame
// fades them by their distance to the snake's head; leaving stops the fading.
TEST_F(FinishLineTest, EnteredItShowsAndFadesItsBalloons) {
    DetachedRun();
    GameObject* head = snake->Head();
    FinishLine* finish = MakeFinish(2);
    finish->length = 60;
    finish->colors = {engine::Rgba::White()};
    finish->Init();
    const auto balloons = Balloons(*finish);
    // At 22.5 m the fade would give 0.5, so the alpha of 1 after this step shows that a finish not
    // yet entered does not fade.
    head->GetTransform().SetPosition(balloons[0]->GetTransform().Position() - Vec3(0, 0, 22.5f));
    Step();
    EXPECT_FLOAT_EQ(balloons[0]->Alpha(), 1);

    finish->Enter();
    EXPECT_TRUE(finish->IsActive());
    for (const BonusCoinElement* b : balloons) EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SoundCount("DM-CGS-46", 1), 1);
    Step();
    EXPECT_NEAR(balloons[0]->Alpha(), 0.5f, 1e-4f);
    // The second balloon stands 5 m further on, beyond 25 m.
    EXPECT_FLOAT_EQ(balloons[1]->Alpha(), 0);

    finish->Exit();
    // With the head on the balloon an active fade would return alpha to 1. Staying at 0.5 shows
    // that Exit stopped it.
    head->GetTransform().SetPosition(balloons[0]->GetTransform().Position());
    Step();
    EXPECT_FALSE(finish->IsActive());
    EXPECT_NEAR(balloons[0]->Alpha(), 0.5f, 1e-4f);
}

TEST_F(FinishLineTest, InARunTheFinishFlightOpensTheWings) {
    PlayRunOver(1, [](GameObject& root) {
        track_test::MakeRoad("Road", {{0, 0, 0}, {0, 0, 10}}, &root);
        engine::GameObject::Create("Finish", &root)->AddComponent<FinishLine>()->length = 60;
    });
    while (RunLevel()->PartIndex() < 1) Step();
    EXPECT_EQ(leader->Model()->wingsAnimator->TriggerCount("open"), 1);
    EXPECT_EQ(SoundCount("DM-CGS-46", 1), 1);
    EXPECT_TRUE(RunLevel()->CurrentPart()->IsAirLine());
}

TEST_F(FinishLineTest, InARunTheGroundFinishMakesTheSnakeJump) {
    PlayRunOver(1, [](GameObject& root) {
        track_test::MakeRoad("Road", {{0, 0, 0}, {0, 0, 10}}, &root);
        engine::GameObject::Create("Finish", &root)->AddComponent<FinishLinePlus>()->length = 60;
    });
    while (RunLevel()->PartIndex() < 1) Step();
    // The ground finish starts a jump by setting the snake's velocity and gravity. It shares the
    // take-off sound with the flight but must leave the wings closed, and ten steps later the head
    // is over 1 m up.
    EXPECT_FLOAT_EQ(snake->startVelocity, GameConstanst::START_JUMP_VELOCITY);
    EXPECT_FLOAT_EQ(snake->gravity, GameConstanst::JUMP_GRAVITY);
    EXPECT_EQ(SoundCount("DM-CGS-46", 1), 1);
    EXPECT_EQ(leader->Model()->wingsAnimator->TriggerCount("open"), 0);
    Step(10);
    EXPECT_GT(HeadLocal().y, 1.0f);
}

TEST_F(FinishLineTest, GroundFinishLaysOutNothing) {
    auto* finish = MakeFinish<FinishLinePlus>(2);
    finish->colors = {engine::Rgba::White()};
    // An arbitrary place that a layout would overwrite. Colours are set as well, so a balloon that
    // is still active shows that the hiding was skipped too.
    Balloons(*finish)[0]->GetTransform().SetLocalPosition({4, 5, 6});
    finish->Init();
    EXPECT_TRUE(finish->BonusElements().empty());
    EXPECT_FALSE(finish->IsAirLine());
    const BonusCoinElement* b = Balloons(*finish)[0];
    EXPECT_PRED_FORMAT3(VecNear, b->GetTransform().LocalPosition(), Vec3(4, 5, 6), 1e-6f);
    EXPECT_TRUE(b->Text().empty());
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
}

} // namespace
