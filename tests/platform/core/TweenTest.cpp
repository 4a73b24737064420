// The tween library: eases, start values, delays, time bases, callbacks and killing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// --- eases -----------------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesTheHalfWayValue) {
    const EaseCase c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    // Progress outside 0..1 is clamped, so a late step cannot run past the end.
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    // The name reads back to the same ease.
    EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::OutElastic, 1.015625f}));

TEST(EaseShapes, OutBackOvershootsNearTheEndAndInBackDipsBelowZeroAtFirst) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.04f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.95f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

TEST(EaseNames, ReadCaseAndSeparatorsFreelyAndRejectUnknownNames) {
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("out_back"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("IN-OUT-SINE"), Ease::InOutSine);
    EXPECT_FALSE(EaseFromName("outBackwards").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

// --- tweens ----------------------------------------------------------------------------------

class TweenTest : public testing_support::EngineFixture {
protected:
    GameObject* MakeAt(const char* name, Vec3 local, GameObject* parent = nullptr) {
        GameObject* go = Make(name, parent);
        go->GetTransform().SetLocalPosition(local);
        return go;
    }
    static Vec3 LocalOf(GameObject* go) { return go->GetTransform().LocalPosition(); }
};

// Seconds of the fixture's fixed step, to count frames in.
constexpr float FRAME = 0.02f;

TEST_F(TweenTest, CapturesItsStartWhenItStartsAndEasesWithOutQuadByDefault) {
    GameObject* go = MakeAt("go", {1, 2, 3});
    Tween::LocalMoveX(go, 3.0f, 1.0f);
    RunSeconds(0.5f);
    // OutQuad at half time is 0.75 of the way; the other axes are left alone.
    EXPECT_NEAR(LocalOf(go).x, 1.0f + 2.0f * 0.75f, 1e-3f);
    EXPECT_EQ(LocalOf(go).y, 2.0f);
    EXPECT_EQ(LocalOf(go).z, 3.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(LocalOf(go).x, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayIsOver) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    Tween::LocalMove(go, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunSeconds(0.2f);
    EXPECT_EQ(LocalOf(go).x, 0.0f); // still waiting
    go->GetTransform().SetLocalPosition({6, 0, 0});
    RunSeconds(0.8f); // 0.5 s into the move, which began at 6
    EXPECT_NEAR(LocalOf(go).x, 8.0f, 0.1f);
}

TEST_F(TweenTest, SeveralTweensOnSeparateAxesOfOneObjectRunTogether) {
    // Babies released at the finish drift sideways and down at once, over different times.
    GameObject* go = MakeAt("baby", {1, 2, 0});
    Tween::LocalMoveX(go, 16.0f, 4.0f);
    Tween::LocalMoveY(go, -8.0f, 5.0f);
    RunSeconds(4.1f);
    EXPECT_EQ(LocalOf(go).x, 16.0f);
    EXPECT_GT(LocalOf(go).y, -8.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(LocalOf(go), (Vec3{16, -8, 0}));
}

TEST_F(TweenTest, WorldMoveAndScaleReachTheirTargetsUnderAMovedParent) {
    GameObject* parent = MakeAt("parent", {5, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
    GameObject* child = MakeAt("child", {1, 0, 0}, parent);
    Tween::Move(child, {-3, 4, 7}, 0.4f);
    Tween::Scale(child, 0.5f, 0.4f);
    RunSeconds(0.5f);
    const Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, -3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 7.0f, 1e-4f);
    EXPECT_EQ(child->GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

struct RotateCase {
    const char* name;
    Vec3 to;
    RotateMode mode;
    Vec3 atHalf; // local Euler angles half-way, linear ease
};

class TweenRotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, TurnsTheShortWayOrThroughTheAnglesThemselves) {
    const RotateCase c = GetParam();
    GameObject* go = MakeAt("go", {0, 0, 0});
    Tween::LocalRotate(go, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(ApproxEqual(go->GetTransform().LocalRotation(), Quat::Euler(c.atHalf), 1e-4f)) << c.name;
    RunSeconds(0.6f);
    EXPECT_TRUE(ApproxEqual(go->GetTransform().LocalRotation(), Quat::Euler(c.to), 1e-4f)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateTest,
    ::testing::Values(
        RotateCase{"fast 270 on y goes back 90", {0, 270, 0}, RotateMode::Fast, {0, -45, 0}},
        RotateCase{"beyond 360, 270 on y goes forward", {0, 270, 0}, RotateMode::FastBeyond360, {0, 135, 0}},
        RotateCase{"beyond 360, 720 on y turns twice", {0, 720, 0}, RotateMode::FastBeyond360, {0, 360, 0}},
        RotateCase{"beyond 360, -180 on x", {-180, 0, 0}, RotateMode::FastBeyond360, {-90, 0, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TweenRotateTest, EndlessFullTurnPassesMinus90HalfWayAndRestartsFromTheStart) {
    // The ball under a baby: x to -180 in 2.5 s, linear, looping from the start rotation.
    GameObject* ball = MakeAt("ball", {0, 0, 0});
    Tween::Rotate(ball, {-180, 0, 0}, 2.5f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    const auto angleAboutX = [&] {
        const Vec3 up = Up(ball->GetTransform().Rotation());
        return std::atan2(-up.z, up.y) * RAD2_DEG; // a positive turn about x tips up backwards
    };
    Step(62); // 1.24 s
    EXPECT_GT(angleAboutX(), 90.0f - 1.0f);
    EXPECT_LT(angleAboutX(), 90.0f);
    Step(1); // 1.26 s: just past -90
    EXPECT_GT(angleAboutX(), 90.0f);
    EXPECT_LT(angleAboutX(), 90.0f + 1.0f);
    RunSeconds(2.5f); // one loop later the same place again
    EXPECT_NEAR(angleAboutX(), 90.0f + 0.72f, 0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, LocalRotateQuatTakesTheShortWayBackToUpright) {
    GameObject* head = MakeAt("head", {0, 0, 0});
    head->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 350));
    Tween::LocalRotateQuat(head, Quat::Identity(), 1.0f).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(ApproxEqual(head->GetTransform().LocalRotation(), Quat::Euler(0, 0, 355), 1e-4f));
    RunSeconds(0.6f);
    EXPECT_EQ(head->GetTransform().LocalRotation(), Quat::Identity());
}

TEST_F(TweenTest, JumpsArcUpAndLandExactlyOnTheTarget) {
    GameObject* one = MakeAt("one", {0, 0, 0});
    GameObject* two = MakeAt("two", {0, 0, 0});
    Tween::LocalJump(one, {2, 0, 4}, 1.5f, 1, 0.8f).SetEase(Ease::Linear);
    Tween::LocalJump(two, {0, 0, 0}, 1.0f, 2, 0.8f).SetEase(Ease::Linear);
    Step(10);                                 // a quarter of the time
    EXPECT_NEAR(LocalOf(two).y, 1.0f, 1e-4f); // top of the first of two hops
    Step(10);
    EXPECT_NEAR(LocalOf(one).y, 1.5f, 1e-4f); // top of the single arc, half-way across
    EXPECT_NEAR(LocalOf(one).x, 1.0f, 1e-4f);
    EXPECT_NEAR(LocalOf(two).y, 0.0f, 1e-4f); // between the two hops
    RunSeconds(0.6f);
    EXPECT_EQ(LocalOf(one), (Vec3{2, 0, 4}));

    GameObject* parent = MakeAt("parent", {10, 0, 0});
    GameObject* child = MakeAt("child", {0, 0, 0}, parent);
    Tween::Jump(child, {0, 1, 0}, 2.0f, 1, 0.5f);
    RunSeconds(0.6f);
    EXPECT_EQ(child->GetTransform().Position(), (Vec3{0, 1, 0}));
}

TEST_F(TweenTest, FloatTweenHandsEasedValuesAndExactlyTheEndLast) {
    std::vector<float> values;
    Tween::Float(0.1f, 0.7f, 0.3f, [&](float v) { values.push_back(v); }).SetEase(Ease::OutBack);
    RunSeconds(0.5f);
    ASSERT_EQ(values.size(), 15u); // 0.3 s of 0.02 s frames
    EXPECT_EQ(values.back(), 0.7f);
    // OutBack goes past the end before settling.
    float highest = 0;
    for (float v : values) highest = std::max(highest, v);
    EXPECT_GT(highest, 0.7f);
    EXPECT_NEAR(values[0], 0.1f + 0.6f * EaseValue(Ease::OutBack, FRAME / 0.3f), 1e-4f);
}

TEST_F(TweenTest, AlphaReadsTheCurrentValueWhenItStartsAndEndsOnTheTarget) {
    float alpha = 0.0f;
    Tween::Alpha([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f).SetEase(Ease::Linear);
    alpha = 0.4f; // set after the call, before the first step: the fade starts from here
    Step(1);
    EXPECT_NEAR(alpha, 0.4f + 0.6f * (FRAME / 0.3f), 1e-4f);
    RunSeconds(0.3f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZeroAndScaledOnesWait) {
    GameObject* scaled = MakeAt("scaled", {0, 0, 0});
    GameObject* real = MakeAt("real", {0, 0, 0});
    int scaledCalls = 0;
    int realCalls = 0;
    Tween::LocalMoveX(scaled, 1.0f, 0.5f);
    Tween::LocalMoveX(real, 1.0f, 0.5f).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tween::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    Time::SetTimeScale(0.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(LocalOf(scaled).x, 0.0f);
    EXPECT_EQ(LocalOf(real).x, 1.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);

    Time::SetTimeScale(1.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(LocalOf(scaled).x, 1.0f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnceWhenItsTimeHasPassed) {
    std::vector<double> firedAt;
    Tween::DelayedCall(0.5f, [&] { firedAt.push_back(Time::TimeSinceStart()); });
    RunSeconds(0.48f);
    EXPECT_TRUE(firedAt.empty());
    RunSeconds(1.0f);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_NEAR(firedAt[0], 0.5, FRAME + 1e-4);
}

TEST_F(TweenTest, CompletionRunsAfterTheFinalValueWithTheHandleInactiveInCreationOrder) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    std::vector<std::string> log;
    TweenHandle ha;
    ha = Tween::LocalMoveX(a, 2.0f, 0.2f).OnUpdate([&] { log.push_back("update a"); }).OnComplete([&] {
        log.push_back("complete a at " + std::to_string(int(LocalOf(a).x)));
        EXPECT_FALSE(ha.IsActive());
    });
    Tween::LocalMoveX(b, 3.0f, 0.2f).OnComplete([&] { log.push_back("complete b"); });
    Step(9);
    EXPECT_TRUE(ha.IsActive());
    log.clear();
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "complete a at 2", "complete b"}));
    EXPECT_FALSE(ha.IsActive());
}

TEST_F(TweenTest, KillByHandleStopsWithoutCompletingOrCompletesWhenAsked) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    int completions = 0;
    TweenHandle ha = Tween::LocalMoveX(a, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle hb = Tween::LocalMoveX(b, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    RunSeconds(0.2f);
    const float stoppedAt = LocalOf(a).x;
    ha.Kill();
    hb.Kill(true);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    EXPECT_EQ(LocalOf(b).x, 5.0f);
    EXPECT_EQ(completions, 1);
    RunSeconds(1.0f);
    EXPECT_EQ(LocalOf(a).x, stoppedAt);
    EXPECT_EQ(completions, 1);
    hb.Kill(true); // a second kill is harmless
    EXPECT_EQ(completions, 1);

    // A finished tween's slot is reused; the old handle still reads inactive and cannot touch
    // the new tween.
    TweenHandle hc = Tween::LocalMoveX(a, 0.0f, 1.0f);
    EXPECT_FALSE(ha.IsActive());
    ha.Kill();
    hb.SetEase(Ease::Linear).SetDelay(5.0f);
    EXPECT_TRUE(hc.IsActive());
    Step(1);
    EXPECT_LT(LocalOf(a).x, stoppedAt); // not held back by the stale handle's delay
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, KillByObjectTakesEveryTweenOnItAndLeavesTheRest) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    GameObject* other = MakeAt("other", {0, 0, 0});
    float value = 0;
    Tween::LocalMoveX(go, 1.0f, 1.0f);
    Tween::Scale(go, 2.0f, 1.0f);
    Tween::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetTarget(go);
    Tween::Sequence().Append(Tween::LocalMoveY(go, 1.0f, 1.0f));
    TweenHandle kept = Tween::LocalMoveX(other, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 6); // the sequence and the tween inside it both count
    Step(2);
    const Vec3 before = LocalOf(go);
    EXPECT_EQ(Tweens::Kill(go), 4);
    Step(5);
    EXPECT_EQ(LocalOf(go), before);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Kill(go), 0);

    // With complete, each tween is brought to its end first.
    Tween::LocalMoveZ(go, 4.0f, 1.0f);
    Step(2);
    EXPECT_EQ(Tweens::Kill(go, true), 1);
    EXPECT_EQ(LocalOf(go).z, 4.0f);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenWhoseObjectOrTargetIsDestroyedIsKilledSilently) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    GameObject* group = MakeAt("group", {0, 0, 0});
    int calls = 0;
    Tween::LocalMoveX(go, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    Tween::Float(0, 1, 1.0f, [&](float) { ++calls; }).SetTarget(group);
    Tween::Sequence().Append(Tween::LocalMoveX(go, 1.0f, 1.0f)).OnComplete([&] { ++calls; });
    TweenHandle survivor = Tween::DelayedCall(0.5f, [] {});
    Step(3);
    Destroy(go);
    Destroy(group);
    Step(1); // they still step in this frame; the objects go at its end
    calls = 0;
    RunSeconds(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(survivor.IsActive()); // it completed normally
}

TEST_F(TweenTest, KillingOrCreatingInsideCallbacksIsSafe) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    int aUpdates = 0;
    TweenHandle ha;
    TweenHandle hb;
    ha = Tween::LocalMoveX(a, 1.0f, 1.0f).OnUpdate([&] {
        if (++aUpdates == 3) {
            ha.Kill(); // itself, while its own callback runs
            hb.Kill(); // one later in the same pass: it must not step any more
        }
    });
    hb = Tween::LocalMoveX(b, 1.0f, 1.0f);
    Step(2);
    const float bAt = LocalOf(b).x;
    Step(4);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(LocalOf(b).x, bAt);

    // Killing everything from a completion, and creating many tweens there, leaves a sane pool.
    int completions = 0;
    Tween::DelayedCall(0.1f, [&] {
        ++completions;
        Tweens::KillAll();
        for (int i = 0; i < 100; ++i) Tween::LocalMoveY(a, float(i), 0.1f);
    });
    Tween::DelayedCall(0.1f, [&] { ++completions; });
    RunSeconds(0.12f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 100);
    RunSeconds(0.2f);
    EXPECT_EQ(LocalOf(a).y, 99.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Starts a linear move of its object in the Update of one chosen frame.
class MoveStarter : public ComponentT<MoveStarter> {
public:
    uint64_t frame = 0;
    void Update() override {
        if (Time::FrameCount() == frame) Tween::LocalMoveX(GetGameObject(), 1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ATweenCreatedInACallbackOrAnUpdateStartsSteppingNextFrame) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    TweenHandle second;
    Tween::DelayedCall(FRAME, [&] { second = Tween::LocalMoveX(go, 1.0f, 1.0f).SetEase(Ease::Linear); });
    Step(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(LocalOf(go).x, 0.0f);
    Step(1);
    EXPECT_NEAR(LocalOf(go).x, FRAME, 1e-5f);

    // Made in frame 3 at 0.06 s, it has run for one frame's time at the end of frame 4.
    GameObject* other = MakeAt("other", {0, 0, 0});
    other->AddComponent<MoveStarter>()->frame = 3;
    Step(1);
    EXPECT_EQ(LocalOf(other).x, 0.0f);
    Step(1);
    EXPECT_NEAR(LocalOf(other).x, FRAME, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForthThenComplete) {
    GameObject* restart = MakeAt("restart", {0, 0, 0});
    GameObject* yoyo = MakeAt("yoyo", {0, 0, 0});
    int completions = 0;
    Tween::LocalMoveX(restart, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    Tween::LocalMoveX(yoyo, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunSeconds(0.6f); // 0.1 s into the second loop
    EXPECT_NEAR(LocalOf(restart).x, 0.2f, 1e-4f);
    EXPECT_NEAR(LocalOf(yoyo).x, 0.8f, 1e-4f);
    RunSeconds(0.5f);
    EXPECT_EQ(LocalOf(yoyo).x, 0.0f); // back where it began after an even number of legs
    EXPECT_EQ(completions, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(LocalOf(restart).x, 1.0f);
    EXPECT_EQ(completions, 1);
}

} // namespace
