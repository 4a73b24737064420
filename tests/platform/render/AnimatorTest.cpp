/*
 * Checks how an animator picks a state from its triggers, runs that state's clock and calls its
 * clip to pose the model. The fixture's clips log each call and write the clip time into the
 * model's local y, so a test can read both what ran and what pose it left. Tests set triggers or
 * parameters, step frames of 0.02 s, then look at the state, the trigger record and the last call.
 * The later ones cover disabling, copying, a missing controller, speed, and posing less often far
 * from the main camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

namespace {

// A baby-like controller whose clips write down what they were called with.
class AnimatorTest : public testing_support::EngineFixture {
protected:
    // One clip call. Animators that share the controller append to the same list, so a test that
    // copies the model has to know which of them are running.
    struct Call {
        std::string state;
        float time;
        float armSpace;
    };

    // Idle is added first and is the state an animator is found in before any trigger.
    void SetUp() override {
        EngineFixture::SetUp();
        auto c = std::make_shared<AnimatorController>("Baby");
        for (const char* state : {"Idle", "Running", "Fly", "Win"}) {
            // The name is captured as a pointer, which stays good after the loop because it points
            // at a string literal. The float is read from the animator passed in, so a copy logs
            // its own value.
            c->AddState(state, [this, state](GameObject& root, float time, const Animator& a) {
                calls.push_back({state, time, a.GetFloat("ArmSpace")});
                root.GetTransform().SetLocalPosition({0, time, 0});
            });
        }
        // Neither Jump nor Cheer is the name of a state, so they act only through these
        // transitions. The third argument names the state the animator must be in for the trigger
        // to fire.
        c->AddTransition("Jump", "Fly");
        c->AddTransition("Cheer", "Win", "Running");
        controller = c;
        model = Make("model");
        animator = model->AddComponent<Animator>();
        animator->controller = controller;
    }

    std::shared_ptr<AnimatorController> controller;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::vector<Call> calls;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesEveryFrame) {
    Step(3);
    EXPECT_EQ("Idle", animator->CurrentStateName());
    ASSERT_EQ(3u, calls.size());
    // The frame that enters the state already advances the clock, so the poses are at 0.02, 0.04
    // and 0.06.
    EXPECT_FLOAT_EQ(0.06f, calls.back().time);
    EXPECT_FLOAT_EQ(0.06f, model->GetTransform().LocalPosition().y);
}

TEST_F(AnimatorTest, TriggerNamedLikeAStateEntersItAndRestartsTheClock) {
    Step(5);
    animator->SetTrigger("Running");
    Step();
    EXPECT_EQ("Running", animator->CurrentStateName());
    // Idle had reached 0.10; entering Running sets the clock back to zero and the same frame adds
    // 0.02. Firing clears the trigger, while the last name and the count stay as a record.
    EXPECT_FLOAT_EQ(0.02f, calls.back().time);
    EXPECT_FALSE(animator->IsTriggerSet("Running"));
    EXPECT_EQ("Running", animator->LastTrigger());
    EXPECT_EQ(1, animator->TriggerCount("Running"));
}

TEST_F(AnimatorTest, TransitionsOverrideTheNameRuleAndCanNeedAState) {
    animator->SetTrigger("Jump"); // Jump leads to Fly from anywhere
    Step();
    EXPECT_EQ("Fly", animator->CurrentStateName());

    animator->SetTrigger("Cheer"); // only from Running: waits, set
    Step();
    EXPECT_EQ("Fly", animator->CurrentStateName());
    EXPECT_TRUE(animator->IsTriggerSet("Cheer"));

    animator->SetTrigger("Running"); // Running, then the waiting Cheer fires from there
    // One frame is enough for both changes, so Running is already left when the step returns.
    Step();
    EXPECT_EQ("Win", animator->CurrentStateName());
    EXPECT_FALSE(animator->IsTriggerSet("Cheer"));
}

TEST_F(AnimatorTest, TriggerLeadingNowhereStaysSetUntilReset) {
    animator->SetTrigger("Dance");
    Step(2);
    EXPECT_EQ("Idle", animator->CurrentStateName());
    EXPECT_TRUE(animator->IsTriggerSet("Dance"));
    animator->ResetTrigger("Dance");
    EXPECT_FALSE(animator->IsTriggerSet("Dance"));
    // Resetting clears the flag only; the count still tells that the trigger was set.
    EXPECT_EQ(1, animator->TriggerCount("Dance"));
}

TEST_F(AnimatorTest, TheTriggerSetLastInAFrameDecidesTheState) {
    animator->SetTrigger("Fly");
    animator->SetTrigger("Running");
    Step();
    EXPECT_EQ("Running", animator->CurrentStateName());
    // The same pair in the other order, so the result must follow the order of setting and not the
    // order the states were added in.
    animator->SetTrigger("Running");
    animator->SetTrigger("Fly");
    Step();
    EXPECT_EQ("Fly", animator->CurrentStateName());
    EXPECT_EQ(2, animator->TriggerCount("Running"));
    EXPECT_EQ("Fly", animator->LastTrigger());
}

TEST_F(AnimatorTest, ParametersByNameAndKind) {
    // A parameter that was never set reads as false or zero.
    EXPECT_FALSE(animator->GetBool("Dumbbell"));
    EXPECT_EQ(0.0f, animator->GetFloat("ArmSpace"));
    animator->SetBool("Dumbbell", true);
    animator->SetFloat("ArmSpace", 0.7f);
    animator->SetInteger("Level", 3);
    EXPECT_TRUE(animator->GetBool("Dumbbell"));
    EXPECT_EQ(3, animator->GetInteger("Level"));
    // A float and a bool of the same name are different parameters.
    EXPECT_EQ(0.0f, animator->GetFloat("Dumbbell"));
    Step();
    EXPECT_FLOAT_EQ(0.7f, calls.back().armSpace); // clips read the parameters
}

TEST_F(AnimatorTest, DisabledAnimatorPosesNothingAndStartsOverWhenShownAgain) {
    animator->SetTrigger("Running");
    Step();
    animator->SetEnabled(false);
    const size_t before = calls.size();
    Step(3);
    EXPECT_EQ(before, calls.size());
    animator->SetEnabled(true);
    Step();
    // It was in Running when disabled; neither that state nor its clock is resumed.
    EXPECT_EQ("Idle", animator->CurrentStateName());
}

TEST_F(AnimatorTest, CopiesShareTheControllerButNotTheParameters) {
    animator->SetFloat("ArmSpace", 1.0f);
    animator->SetTrigger("Running");
    Step();
    // Only the controller pointer carries over. The copy begins with no parameters, no trigger
    // counts and the default state, even though its source is in Running.
    GameObject* follower = engine::Instantiate(*model);
    auto* copy = follower->GetComponent<Animator>();
    EXPECT_EQ(animator->controller, copy->controller);
    EXPECT_EQ(0.0f, copy->GetFloat("ArmSpace"));
    EXPECT_EQ(0, copy->TriggerCount("Running"));
    Step();
    EXPECT_EQ("Idle", copy->CurrentStateName());
    EXPECT_EQ("Running", animator->CurrentStateName());
}

// With no states to enter, nothing uses up the trigger, so it stays set and the state name is
// empty.
TEST_F(AnimatorTest, WithoutAControllerTriggersAreOnlyRecorded) {
    animator->controller = nullptr;
    animator->SetTrigger("Fall");
    Step();
    EXPECT_EQ("", animator->CurrentStateName());
    EXPECT_EQ("Fall", animator->LastTrigger());
    EXPECT_TRUE(animator->IsTriggerSet("Fall"));
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndSpeedScalesTheClipTime) {
    animator->speed = 2.0f;
    animator->Play("Win");
    // No such state exists, so the call leaves Win in place.
    animator->Play("Nowhere");
    Step(2);
    EXPECT_EQ("Win", animator->CurrentStateName());
    // Two frames of 0.02 s at double speed.
    EXPECT_FLOAT_EQ(0.08f, animator->StateTime());
}

// A model far from the eye is posed on one frame of every few, each time with its clip at
// that moment; near the eye, without an eye or without a distance set, on every frame. The
// copy carries the distance, as the game's figures are copies.
TEST_F(AnimatorTest, AModelFarFromTheEyeIsPosedOnEveryThirdFrameAlongItsCurve) {
    struct Case {
        const char* what;
        float z;
        bool eye;
        float slowPoseDistance;
        bool everyFrame;
    };
    const Case cases[] = {{"far", 50.0f, true, 40.0f, false},
                          {"near", 30.0f, true, 40.0f, true},
                          {"no eye", 50.0f, false, 40.0f, true},
                          {"no distance", 50.0f, true, 0.0f, true}};
    // The template stays inactive, so that only the copy made in each round writes to calls.
    model->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* eye = Make("eye");
        eye->AddComponent<engine::Camera>()->isMain = true;
        eye->SetActive(c.eye);
        // The clips place the model within its parent, out on the road.
        GameObject* road = Make("road");
        // The distance has to come from the parent, since the clip overwrites the model's local
        // position on every pose.
        road->GetTransform().SetPosition({0, 0, c.z});
        animator->slowPoseDistance = c.slowPoseDistance;
        GameObject* copy = engine::Instantiate(*model, road);
        copy->SetActive(true);
        calls.clear();
        Step(12);
        if (c.everyFrame) {
            EXPECT_EQ(12u, calls.size());
        } else {
            // The first frame poses (the default state is entered), then one of every three.
            ASSERT_GE(calls.size(), 4u);
            // Twelve frames at one in three give four poses; the entering frame may fall outside
            // that rhythm and add a fifth.
            EXPECT_LE(calls.size(), 5u);
            // Starts at 2 because the gap after the entering pose can be shorter. Later poses are
            // three frames apart, 3 * 0.02 = 0.06.
            for (size_t i = 2; i < calls.size(); ++i)
                EXPECT_NEAR(0.06f, calls[i].time - calls[i - 1].time, 1e-5f);
        }
        // The clock ran on every frame, and the model stands in the pose taken last.
        EXPECT_FLOAT_EQ(0.24f, copy->GetComponent<Animator>()->StateTime());
        EXPECT_FLOAT_EQ(calls.back().time, copy->GetTransform().LocalPosition().y);
        engine::Destroy(road);
        // An eye left alive would still be marked main in the next round and would spoil the case
        // without one.
        engine::Destroy(eye);
        Step();
    }
}

TEST_F(AnimatorTest, AFarModelTakesANewStateAtOnceOnAnyFrame) {
    Make("eye")->AddComponent<engine::Camera>()->isMain = true;
    GameObject* road = Make("road");
    road->GetTransform().SetPosition({0, 0, 50});
    model->SetParent(road, false);
    animator->slowPoseDistance = 40.0f;
    Step();
    // Three changes on three frames in a row: at one pose in three, at least two of them land on
    // frames that distance alone would skip. Each must still pose the new state at once, at 0.02.
    for (const char* state : {"Running", "Win", "Idle"}) {
        animator->SetTrigger(state);
        Step();
        EXPECT_EQ(state, calls.back().state);
        EXPECT_FLOAT_EQ(0.02f, calls.back().time);
    }
}

} // namespace
