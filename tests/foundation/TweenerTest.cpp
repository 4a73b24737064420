/*
 * Checks delayed calls and float tweens by stepping the engine frame by frame and noting when
 * callbacks run. Both kinds advance on real time and are dropped once finished, which the two
 * counts show. Within a step delays are handled before floats, and records added by a callback
 * still get their turn in that step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/Tweener.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// Fixed step 0.02 s: a duration of 0.05 s has passed in the third frame, and no frame lands on
// it exactly.
constexpr float DURATION = 0.05f;

class TweenerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tweener = Tweener::Instance();
    }
    static std::uint64_t Frame() { return engine::Time::FrameCount(); }

    Tweener* tweener = nullptr;
};

TEST_F(TweenerTest, DelayCallFiresOnceInTheFirstFrameAfterItsTime) {
    std::vector<std::uint64_t> calls;
    tweener->DelayCall(DURATION, [&] { calls.push_back(Frame()); });

    // Two frames make 0.04 s, short of 0.05 s; the third reaches 0.06 s. The further steps below
    // would reveal a second call.
    Step(2);
    EXPECT_TRUE(calls.empty());
    Step(3);

    EXPECT_EQ(calls, std::vector<std::uint64_t>{3});
    EXPECT_EQ(tweener->DelayCount(), 0u);
}

TEST_F(TweenerTest, FloatMovesLinearlyAndItsLastStepCallsOnlyComplete) {
    std::vector<float> values;
    std::vector<std::uint64_t> completes;
    tweener->Float(
        2.0f, 4.0f, DURATION, [&](float v) { values.push_back(v); }, [&] { completes.push_back(Frame()); });

    Step(5);

    // After 0.02 s and 0.04 s the progress is 0.4 and 0.8, giving 2.8 and 3.6. The third frame
    // only completes, so the update callback does not see 4.0.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 2.8f, 1e-4f);
    EXPECT_NEAR(values[1], 3.6f, 1e-4f);
    for (float v : values) EXPECT_LT(v, 4.0f);
    EXPECT_EQ(completes, std::vector<std::uint64_t>{3});
    EXPECT_EQ(tweener->FloatCount(), 0u);
}

TEST_F(TweenerTest, RealTimeDrivesItWhileGameTimeIsStopped) {
    engine::Time::SetTimeScale(0.0f);
    int calls = 0;
    tweener->DelayCall(DURATION, [&] { ++calls; });

    Step(3);

    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerTest, RecordsAddedDuringAStepAreExaminedInThatStep) {
    std::vector<const char*> journal;
    tweener->DelayCall(DURATION, [&] {
        journal.push_back("delay");
        // A delay of -1 is already over, so it fires in the step that adds it.
        tweener->DelayCall(-1.0f, [&] { journal.push_back("added delay"); });
        tweener->Float(
            0.0f, 1.0f, 1.0f, [&](float) { journal.push_back("added float"); }, nullptr);
    });

    Step(3);

    EXPECT_EQ(journal, (std::vector<const char*>{"delay", "added delay", "added float"}));
}

TEST_F(TweenerTest, UpdateAddingManyTweensKeepsTheCallingOneIntact) {
    int added = 0;
    bool first = true;
    tweener->Float(
        0.0f, 1.0f, 1.0f,
        [&](float) {
            // Only the first call adds tweens.
            if (!first) return;
            first = false;
            // Adding 200 records makes the list grow while one of its callbacks is running; the
            // captures must stay usable throughout the loop.
            for (int i = 0; i < 200; ++i)
                tweener->Float(
                    0.0f, 1.0f, 1.0f, [&](float) { ++added; }, nullptr);
        },
        nullptr);

    Step();

    EXPECT_EQ(added, 200);
    // The 200 new tweens and the calling one all last 1 s, so none is finished after one step.
    EXPECT_EQ(tweener->FloatCount(), 201u);
}

TEST_F(TweenerTest, AbsentCallbacksAreSkipped) {
    tweener->DelayCall(DURATION, nullptr);
    tweener->Float(0.0f, 1.0f, DURATION, nullptr, nullptr);

    Step(3);

    EXPECT_EQ(tweener->DelayCount(), 0u);
    EXPECT_EQ(tweener->FloatCount(), 0u);
}

} // namespace
