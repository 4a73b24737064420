// Routines: next-frame and timed waits in scaled and real time, stopping by handle and with
// the owner.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts how far its routines get: a timed one stands at 1 while it waits and at 2 once the wait
// is over.
class Waiter : public ComponentT<Waiter> {
public:
    int steps = 0;
    // Stays at -1 until a timed wait has finished.
    double finishedAt = -1;

    Routine Scaled(float seconds) {
        ++steps;
        co_await WaitForSeconds{seconds};
        ++steps;
        finishedAt = Time::RealtimeSinceStartup();
    }
    Routine Real(float seconds) {
        ++steps;
        co_await WaitForSecondsRealtime{seconds};
        ++steps;
        finishedAt = Time::RealtimeSinceStartup();
    }
    Routine EveryFrame() {
        // There is no way out of the loop, so this routine ends only by being stopped.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
};

using RoutineTest = testing_support::EngineFixture;

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    auto* w = Make("w")->AddComponent<Waiter>();
    w->StartRoutine(w->EveryFrame());
    EXPECT_EQ(w->steps, 1);
    Step(3);
    // One step inside StartRoutine plus one for each of the three frames.
    EXPECT_EQ(w->steps, 4);
}

TEST_F(RoutineTest, ScaledWaitStandsStillWhileTimeScaleIsZeroButRealWaitGoesOn) {
    auto* scaled = Make("s")->AddComponent<Waiter>();
    auto* real = Make("r")->AddComponent<Waiter>();
    Time::SetTimeScale(0);
    scaled->StartRoutine(scaled->Scaled(0.5f));
    real->StartRoutine(real->Real(0.5f));
    RunSeconds(1.0f);
    EXPECT_EQ(scaled->steps, 1);
    EXPECT_EQ(real->steps, 2);
    // A routine resumes on a frame, so it may finish up to one frame after the half second.
    EXPECT_NEAR(real->finishedAt, 0.5, STEP + 1e-4);

    Time::SetTimeScale(1);
    RunSeconds(0.5f);
    EXPECT_EQ(scaled->steps, 2);
}

TEST_F(RoutineTest, StoppedByHandleOrWithItsOwner) {
    auto* a = Make("a")->AddComponent<Waiter>();
    auto* b = Make("b")->AddComponent<Waiter>();
    RoutineHandle h = a->StartRoutine(a->EveryFrame());
    b->StartRoutine(b->EveryFrame());
    Step();
    a->StopRoutine(h);
    Destroy(b->GetGameObject());
    Step(3);
    // One step at the start and one in the single frame before the stop; the three later frames
    // add none.
    EXPECT_EQ(a->steps, 2);
    a->StopRoutine(h); // stopping twice is harmless

    auto* c = Make("c")->AddComponent<Waiter>();
    c->StartRoutine(c->EveryFrame());
    c->GetGameObject()->SetActive(false);
    // Both switches happen before the next frame, so the stop must take effect at once, and
    // showing the owner again must not revive the routine.
    c->GetGameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(c->steps, 1) << "hiding the owner stops its routines";
}

} // namespace
