// One baby: the animation picked from its height, the trigger sent once, the weight tween, the
// scale pulse, the caught gem, the dumbbells and the ball, and the skin it wears.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SnakeFixture.h"
#include "platform/core/Ease.h"
#include "platform/core/Mathf.h"
#include "platform/core/Tweens.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class BabyTest : public snake_test::SnakeFixture {
protected:
    Baby* BoundBaby() {
        Baby* baby = MakeBaby();
        baby->Init();
        return baby;
    }
    static float BodyWeight(const Baby& baby) { return baby.Model()->body->GetBlendShapeWeight(0); }
};

// Two heights in a row and the animation the second one leaves the baby in.
struct HeightCase {
    float first;
    float second;
    BabyTrigger expected;
    const char* lastTrigger; // the trigger set last ("" for none)
};

class BabyHeightTest : public BabyTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(BabyHeightTest, PicksTheAnimationFromTheHeightAndItsDirection) {
    const HeightCase c = GetParam();
    Baby* baby = BoundBaby();
    baby->UpdateGroundDistance(c.first);
    baby->UpdateGroundDistance(c.second);
    EXPECT_EQ(baby->State(), c.expected);
    EXPECT_EQ(baby->animator()->LastTrigger(), c.lastTrigger);
    EXPECT_FLOAT_EQ(baby->GroundDistance(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Heights, BabyHeightTest,
                         testing::Values(
                             // rising past 0.6 m: a jump
                             HeightCase{0.5f, 0.65f, BabyTrigger::Jump, "Jump"},
                             // rising, but below 0.6 m: nothing
                             HeightCase{0.3f, 0.5f, BabyTrigger::Idle, ""},
                             // up to the flight height, then level there: still flying
                             HeightCase{5.0f, 5.0f, BabyTrigger::Fly, "Fly"},
                             // falling below 0.7 m: back to running
                             HeightCase{0.8f, 0.69f, BabyTrigger::Running, "Running"},
                             // falling but still at 0.7 m or more: keeps its animation
                             HeightCase{0.8f, 0.7f, BabyTrigger::Jump, "Jump"}));

TEST_F(BabyTest, LevelAtFlightHeightSendsFlyOnlyOnce) {
    Baby* baby = BoundBaby();
    for (int i = 0; i < 5; ++i) baby->UpdateGroundDistance(5.0f);
    EXPECT_EQ(baby->animator()->TriggerCount("Fly"), 1);
}

TEST_F(BabyTest, LandingEndsTheCarryingRun) {
    Baby* baby = BoundBaby();
    baby->SwitchAnimation(BabyTrigger::RunningCarry);
    baby->UpdateGroundDistance(0);
    EXPECT_EQ(baby->State(), BabyTrigger::Running);
}

TEST_F(BabyTest, SwitchAnimationSetsARepeatedTriggerOnce) {
    Baby* baby = BoundBaby();
    baby->SwitchAnimation(BabyTrigger::Running);
    baby->SwitchAnimation(BabyTrigger::Running);
    EXPECT_EQ(baby->animator()->TriggerCount("Running"), 1);
    baby->SwitchAnimation(BabyTrigger::RunningCarry);
    EXPECT_EQ(baby->animator()->LastTrigger(), "RunningCarry");
    EXPECT_EQ(baby->State(), BabyTrigger::RunningCarry);
}

// The second tween starts from the first one's target, not from where the shape had got to,
// and overshoots its own target before settling on it.
TEST_F(BabyTest, AnInterruptedWeightTweenIsFollowedByOneFromItsTarget) {
    Baby* baby = BoundBaby();
    baby->SetWeight(0.5f);
    RunSeconds(0.1f);
    EXPECT_GT(BodyWeight(*baby), 50.0f) << "out-back overshoots half-way";
    baby->SetWeight(0.2f);
    std::vector<float> seen;
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        seen.push_back(BodyWeight(*baby));
        const float expected =
            50.0f + (20.0f - 50.0f) * engine::EaseValue(engine::Ease::OutBack, float(frame) * STEP / 0.2f);
        EXPECT_NEAR(seen.back(), expected, 0.01f) << "frame " << frame;
    }
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), 20.0f);
    EXPECT_FLOAT_EQ(seen.back(), 20.0f);
    EXPECT_FLOAT_EQ(baby->Model()->dress->GetBlendShapeWeight(0), 20.0f);
    EXPECT_FLOAT_EQ(baby->Model()->hair->GetBlendShapeWeight(0), 20.0f);
    EXPECT_FLOAT_EQ(baby->animator()->GetFloat("ArmSpace"), 0.2f);
}

// Grows to 1.25 × in about 0.065 s, then back in about as long. The pulse steps once per frame
// with the frame time, the first step at once, so each half ends in the first frame that
// brings its time to 0.065 s or more.
TEST_F(BabyTest, ScalePulseGrowsAndShrinksBackInTime) {
    Baby* baby = BoundBaby();
    Step();
    baby->Scale(1.25f, 0.065f);
    // scale[k]: after the pulse's (k + 1)-th step.
    std::vector<float> scale{baby->Model()->GetTransform().LocalScale().x};
    for (int i = 0; i < 10; ++i) {
        Step();
        scale.push_back(baby->Model()->GetTransform().LocalScale().x);
    }
    auto pulseTime = [&](std::vector<float>::const_iterator at) {
        return float(at - scale.cbegin() + 1) * STEP;
    };
    const auto top = std::find(scale.cbegin(), scale.cend(), 1.25f);
    ASSERT_NE(top, scale.cend());
    EXPECT_GE(pulseTime(top), 0.065f);
    EXPECT_LT(pulseTime(top), 0.065f + STEP);
    EXPECT_TRUE(std::is_sorted(scale.cbegin(), top + 1));
    const auto rest = std::find(top, scale.cend(), 1.0f);
    ASSERT_NE(rest, scale.cend());
    EXPECT_GE(pulseTime(rest), 0.13f);
    EXPECT_LT(pulseTime(rest), 0.13f + 2 * STEP);
    EXPECT_TRUE(std::all_of(rest, scale.cend(), [](float s) { return s == 1.0f; }));
}

TEST_F(BabyTest, ANewPulseStartsFromTheRestSize) {
    Baby* baby = BoundBaby();
    Step();
    baby->Scale(2.0f, 0.1f);
    Step(2);
    ASSERT_GT(baby->Model()->GetTransform().LocalScale().x, 1.5f);
    baby->Scale(2.0f, 0.1f); // 0.02 s into a 0.1 s growth from rest: 1.2
    EXPECT_NEAR(baby->Model()->GetTransform().LocalScale().x, 1.2f, 1e-5f);
}

TEST_F(BabyTest, HoldsAGemOnItsNeckOnceCaught) {
    Baby* baby = BoundBaby();
    EXPECT_FALSE(baby->HoldingGem());
    GameObject* gem = Make("Gem");
    gem->GetTransform().SetPosition(Vec3(5, 5, 5));
    gem->GetTransform().SetLocalScale(Vec3(3, 3, 3));
    baby->CatchGem(gem);
    EXPECT_TRUE(baby->HoldingGem());
    EXPECT_EQ(gem->Parent(), baby->Neck());
    EXPECT_EQ(gem->GetTransform().LocalPosition(), Vec3::Zero());
    EXPECT_EQ(gem->GetTransform().LocalScale(), Vec3::One());
    Step(3);
    EXPECT_TRUE(baby->HoldingGem());
}

TEST_F(BabyTest, DumbbellsShowAndHide) {
    Baby* baby = BoundBaby();
    baby->ShowDumbbell();
    for (const auto& d : baby->Model()->dumbbells) EXPECT_TRUE(d->ActiveSelf());
    baby->HideDumbbell();
    for (const auto& d : baby->Model()->dumbbells) EXPECT_FALSE(d->ActiveSelf());
}

TEST_F(BabyTest, RidesARollingBallAndGetsOffAgain) {
    Baby* baby = BoundBaby();
    baby->StartBallRoller();
    EXPECT_TRUE(baby->ball->ActiveSelf());
    EXPECT_FLOAT_EQ(baby->Model()->GetTransform().LocalPosition().y, 1.2f);
    RunSeconds(0.625f); // a quarter of the 2.5 s half turn
    EXPECT_NEAR(engine::DeltaAngle(baby->ball->GetTransform().LocalEulerAngles().x, -45.0f), 0.0f, 3.0f);
    baby->StartBallRoller(); // another ball: the roll starts again instead of doubling up
    EXPECT_EQ(engine::Tweens::Kill(baby->ball.Get()), 1);
    baby->EndBallRoller();
    EXPECT_FALSE(baby->ball->ActiveSelf());
    RunSeconds(0.3f);
    EXPECT_NEAR(baby->Model()->GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(BabyTest, ExplodeHidesOnlyTheModel) {
    Baby* baby = BoundBaby();
    baby->Explode();
    EXPECT_FALSE(baby->Model()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(baby->GetGameObject()->ActiveSelf());
}

// The copy's shape follows its own weight (0), not the leader's.
TEST_F(BabyTest, InitStartsTheShapeAtTheBabysOwnWeight) {
    Baby* source = BoundBaby();
    source->SetWeight(0.8f);
    RunSeconds(0.3f);
    ASSERT_FLOAT_EQ(BodyWeight(*source), 80.0f);
    Baby* copy = engine::Instantiate(*source);
    copy->Init();
    EXPECT_FLOAT_EQ(BodyWeight(*copy), 0.0f);
    EXPECT_EQ(copy->State(), BabyTrigger::Idle);
}

// Skins: the profile's current skin replaces the built-in model when a template exists.
class BabySkinTest : public BabyTest {
protected:
    void RegisterDress2() {
        engine::Prefabs::Register("Dress2Model", [] {
            auto root = GameObject::CreateTemplate("Dress2Model");
            auto* model = root->AddComponent<SkinModel>();
            model->mainColor = {0.1f, 0.8f, 0.2f, 1};
            auto* neck = GameObject::Create("Neck", root.get());
            model->neck = neck;
            return root;
        });
    }
};

TEST_F(BabySkinTest, TheDefaultSkinKeepsTheBuiltInModel) {
    Baby* baby = MakeBaby();
    SkinModel* builtIn = baby->GetGameObject()->GetComponentInChildren<SkinModel>();
    baby->RefreshModel();
    EXPECT_EQ(baby->Model(), builtIn);
}

TEST_F(BabySkinTest, ACurrentSkinIsWornInsteadOfTheBuiltInModel) {
    RegisterDress2();
    Profile::Instance()->SetCurrentSkin(PlayerSkin::Dress2);
    Baby* baby = MakeBaby();
    SkinModel* builtIn = baby->GetGameObject()->GetComponentInChildren<SkinModel>();
    baby->RefreshModel();
    ASSERT_NE(baby->Model(), builtIn);
    EXPECT_FALSE(builtIn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(baby->Model()->GetGameObject()->Parent(), baby->GetGameObject());
    EXPECT_EQ(baby->Model()->mainColor, (engine::Rgba{0.1f, 0.8f, 0.2f, 1}));
    EXPECT_EQ(baby->Neck()->Parent(), baby->Model()->GetGameObject());

    // A copy carries both models and binds the active one.
    Baby* copy = engine::Instantiate(*baby);
    copy->Init();
    EXPECT_EQ(copy->Model()->mainColor, baby->Model()->mainColor);
    EXPECT_TRUE(copy->Model()->GetGameObject()->IsChildOf(copy->GetGameObject()));
}

TEST_F(BabySkinTest, ASkinWithoutTemplateKeepsTheBuiltInModel) {
    Profile::Instance()->SetCurrentSkin(PlayerSkin::Dress4);
    Baby* baby = MakeBaby();
    SkinModel* builtIn = baby->GetGameObject()->GetComponentInChildren<SkinModel>();
    baby->RefreshModel();
    EXPECT_EQ(baby->Model(), builtIn);
    EXPECT_TRUE(builtIn->GetGameObject()->ActiveSelf());
}

} // namespace
