// Tween sequences: timeline layout, start values taken when each tween is reached, endless
// restart, the sequence's own ease, completion order and killing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test builds its objects and sequence at time zero, steps the engine frame by frame to
// chosen moments, and compares local positions or rotations with values worked out by hand. Times
// given to RunUntil count from the start of the test, not from the previous call, so they must
// rise within a test; a time already passed runs no frame. The small tolerance in its loop keeps
// rounding in the summed clock from adding an extra frame.
class TweenSequenceTest : public testing_support::EngineFixture {
protected:
    GameObject* MakeAt(const char* name, Vec3 local) {
        GameObject* go = Make(name);
        go->GetTransform().SetLocalPosition(local);
        return go;
    }
    static Vec3 LocalOf(GameObject* go) { return go->GetTransform().LocalPosition(); }
    // Runs frames until `seconds` have passed since the test began.
    void RunUntil(float seconds) {
        while (engine::Time::TimeSinceStart() < double(seconds) - 1e-4) Step();
    }
};

// The x expected at a moment counted in seconds since the test began, not since the current round.
struct PatrolSample {
    float time;
    float x;
};

TEST_F(TweenSequenceTest, EndlessPatrolWaitsMovesWaitsComesBackAndRestartsForever) {
    // A patrolling obstacle: each leg waits `delay`, then moves for `time`; 3 s per round.
    const Vec3 from{0, 0, 0};
    const Vec3 to{4, 0, 0};
    const float time = 1.0f;
    const float delay = 0.5f;
    GameObject* move = MakeAt("move", from);
    auto s = Tween::Sequence();
    s.Append(Tween::LocalMove(move, to, time).SetDelay(delay).SetEase(Ease::Linear));
    // The way back gives no start of its own. It takes x = 4 when it is reached, and because it
    // ends on the first leg's start the restart causes no jump.
    s.Append(Tween::LocalMove(move, from, time).SetDelay(delay).SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Restart).SetEase(Ease::Linear);

    // A round waits to 0.5, moves to 1.5, waits to 2.0 and is back at 3.0. Later samples fold into
    // it: 31.0 s is ten rounds plus 1.0 s, half a second into the first move, so x is 2. The times
    // must rise, since the clock only runs forward.
    const PatrolSample samples[] = {
        {0.3f, 0.0f}, {1.0f, 2.0f}, {1.5f, 4.0f}, {1.8f, 4.0f},  {2.5f, 2.0f},  {3.0f, 0.0f},  {3.3f, 0.0f},
        {4.0f, 2.0f}, {4.7f, 4.0f}, {5.5f, 2.0f}, {31.0f, 2.0f}, {31.8f, 4.0f}, {33.3f, 0.0f},
    };
    // One frame of travel (0.08 m) is the most the sampling can be off by, and the most it
    // may move between frames: no jump at the restart.
    constexpr float ONE_FRAME = 0.08f + 1e-3f;
    // Carried over from one sample to the next, so the frames that cross a restart are compared
    // too.
    float previous = LocalOf(move).x;
    for (const PatrolSample& p : samples) {
        while (Time::TimeSinceStart() < double(p.time) - 1e-4) {
            Step();
            EXPECT_NEAR(LocalOf(move).x, previous, ONE_FRAME) << "at " << Time::TimeSinceStart() << " s";
            previous = LocalOf(move).x;
        }
        EXPECT_NEAR(LocalOf(move).x, p.x, ONE_FRAME) << "at " << p.time << " s";
        EXPECT_EQ(LocalOf(move).y, 0.0f);
    }
    EXPECT_TRUE(s.IsActive());
    // The sequence and the two moves inside it each count, and an endless sequence releases none
    // of them.
    EXPECT_EQ(Tweens::ActiveCount(), 3);
}

TEST_F(TweenSequenceTest, IntervalsAndInsertsLayTheTimelineAndTweensStartFromWhereTheyAreWhenReached) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    GameObject* c = MakeAt("c", {0, 0, 0});
    std::vector<std::string> log;
    // The returned callback refers to the local log, so it may run only while this test's scope is
    // alive.
    auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    auto s = Tween::Sequence();
    s.Append(Tween::LocalMoveX(a, 1.0f, 0.4f).SetEase(Ease::Linear).OnComplete(note("a"))); // 0 .. 0.4
    s.AppendInterval(0.2f);                                                                 // 0.4 .. 0.6
    s.Append(Tween::LocalMoveX(b, 1.0f, 0.4f).SetEase(Ease::Linear).OnComplete(note("b"))); // 0.6 .. 1.0
    // Insert takes a time on the timeline instead of the current end. This one lies wholly inside
    // the first move, so it shifts nothing appended before it and completes first, at 0.3 s.
    s.Insert(0.1f,
             Tween::LocalMoveY(c, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete(note("c"))); // 0.1 .. 0.3
    s.OnComplete(note("sequence"));

    RunUntil(0.2f);
    EXPECT_NEAR(LocalOf(a).x, 0.5f, 1e-4f);
    EXPECT_NEAR(LocalOf(c).y, 0.5f, 1e-4f);
    // Had b's start been taken when its tween was made, this position would be lost and b would
    // read 0.5 at 0.8 s instead of 0.75.
    b->GetTransform().SetLocalPosition({0.5f, 0, 0}); // b has not been reached yet
    RunUntil(0.5f);
    EXPECT_EQ(LocalOf(a).x, 1.0f);
    EXPECT_EQ(LocalOf(c).y, 1.0f);
    EXPECT_EQ(LocalOf(b).x, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    a->GetTransform().SetLocalPosition({7, 0, 0}); // a finished tween no longer holds its object
    RunUntil(0.8f);
    EXPECT_NEAR(LocalOf(b).x, 0.75f, 1e-4f); // half-way from where it stood at 0.6 s
    EXPECT_EQ(LocalOf(a).x, 7.0f);
    RunUntil(1.0f);
    EXPECT_EQ(LocalOf(b).x, 1.0f);
    // The last tween and the sequence end in the same frame, and the tween's callback comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, TheSequenceEaseShapesTheWholeTimelineAfterItsDelay) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    auto s = Tween::Sequence();
    s.Append(Tween::LocalMoveX(go, 1.0f, 0.5f).SetEase(Ease::Linear));
    s.Append(Tween::LocalMoveX(go, 2.0f, 0.5f).SetEase(Ease::Linear));
    s.SetEase(Ease::OutQuad).SetDelay(0.4f);
    RunUntil(0.4f);
    EXPECT_EQ(LocalOf(go).x, 0.0f);
    RunUntil(0.9f); // half the timeline, eased to 0.75 of it: a quarter into the second move
    // OutQuad turns 0.5 into 1 - 0.5 * 0.5 = 0.75. On a timeline of 1 s that is 0.25 s past the
    // first move, half of the second, so x is 1 + 0.5. With a linear sequence x would be 1.0 here.
    EXPECT_NEAR(LocalOf(go).x, 1.5f, 1e-3f);
    RunUntil(1.4f);
    EXPECT_EQ(LocalOf(go).x, 2.0f);
}

TEST_F(TweenSequenceTest, AnEndlessSpinRestartsFromItsStartRotation) {
    GameObject* move = MakeAt("move", {0, 0, 0});
    auto s = Tween::Sequence();
    // 360 degrees is the same rotation as the start, so a mode that turns the short way would not
    // move at all.
    s.Append(Tween::LocalRotate(move, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Restart);
    RunUntil(0.5f);
    EXPECT_TRUE(ApproxEqual(move->GetTransform().LocalRotation(), Quat::Euler(0, 180, 0), 1e-4f));
    RunUntil(1.26f);
    EXPECT_TRUE(ApproxEqual(move->GetTransform().LocalRotation(), Quat::Euler(0, 0.26f * 360.0f, 0), 1e-3f));
    // Twenty restarts later the half turn must still match, which it would not if each round added
    // a little error.
    RunUntil(20.5f);
    EXPECT_TRUE(ApproxEqual(move->GetTransform().LocalRotation(), Quat::Euler(0, 180, 0), 1e-3f));
}

TEST_F(TweenSequenceTest, KillingASequenceTakesItsTweensWithItAndCompletingBringsThemToTheirEnds) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    int completions = 0;
    TweenHandle first = Tween::LocalMoveX(a, 1.0f, 0.5f).OnComplete([&] { ++completions; });
    TweenHandle second = Tween::LocalMoveX(b, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    auto s = Tween::Sequence().Append(first).Append(second);
    s.OnComplete([&] { ++completions; });
    RunUntil(0.2f);
    // At 0.2 s the second move has not been reached, yet completing still puts b on its target and
    // runs its callback. That makes three completions with the sequence's own.
    s.Kill(true);
    EXPECT_EQ(LocalOf(a).x, 1.0f);
    EXPECT_EQ(LocalOf(b).x, 2.0f);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());

    // Without completing, everything stops where it is.
    TweenHandle third = Tween::LocalMoveX(a, 5.0f, 1.0f);
    auto t = Tween::Sequence().Append(third);
    RunUntil(0.4f);
    const float stoppedAt = LocalOf(a).x;
    t.Kill();
    // The killed move would have run until 1.2 s, so any tween still stepping would change x by
    // now.
    RunUntil(1.0f);
    EXPECT_EQ(LocalOf(a).x, stoppedAt);
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, ATweenKilledInsideARunningSequenceIsSkippedAndTheRestPlaysOn) {
    GameObject* a = MakeAt("a", {0, 0, 0});
    GameObject* b = MakeAt("b", {0, 0, 0});
    TweenHandle first = Tween::LocalMoveX(a, 1.0f, 0.4f);
    auto s = Tween::Sequence().Append(first).Append(Tween::LocalMoveX(b, 1.0f, 0.4f));
    RunUntil(0.2f);
    first.Kill();
    // The second move holds 0.4 to 0.8 s on the timeline, so both it and the sequence are over by
    // now.
    RunUntil(0.9f);
    EXPECT_LT(LocalOf(a).x, 1.0f);
    EXPECT_EQ(LocalOf(b).x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, ATweenJoinsOneSequenceOnlyAndNeverItself) {
    GameObject* go = MakeAt("go", {0, 0, 0});
    TweenHandle move = Tween::LocalMoveX(go, 1.0f, 0.2f);
    auto s = Tween::Sequence().Append(move);
    // Refused with an error, because the move already belongs to s. Appending s to itself below is
    // the second error.
    auto other = Tween::Sequence().Append(move);
    s.Append(s);
    EXPECT_EQ(log->Count(LogLevel::Error, "Tween sequence"), 2u);
    other.Append(s); // a sequence may hold another one
    EXPECT_EQ(log->Count(LogLevel::Error, "Tween sequence"), 2u);
    s.Append(other); // but not one it is inside of
    EXPECT_EQ(log->Count(LogLevel::Error, "Tween sequence"), 3u);
    // The outer sequence is still empty when s joins it, so s begins at its start and the move is
    // over at 0.2 s.
    RunUntil(0.3f);
    EXPECT_EQ(LocalOf(go).x, 1.0f); // played once, through the outer sequence
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
