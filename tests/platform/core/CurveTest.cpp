#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Curve.h"

namespace {

using engine::Curve;
using engine::Keyframe;

struct Sample {
    float t;
    float value;
};

void ExpectSamples(const Curve& curve, const std::vector<Sample>& samples, float eps = 1e-6f) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.t);
        EXPECT_NEAR(curve.Evaluate(s.t), s.value, eps);
    }
}

TEST(CurveTest, DefaultCurveHasNoKeysAndEvaluatesToZero) {
    const Curve curve;
    EXPECT_TRUE(curve.Keys().empty());
    ExpectSamples(curve, {{-1, 0}, {0, 0}, {0.5f, 0}, {7, 0}});
}

TEST(CurveTest, SingleKeyIsFlatEverywhere) {
    Curve curve;
    curve.AddKey(0.4f, 3.0f, 10.0f, -10.0f);
    ExpectSamples(curve, {{-1, 3}, {0.4f, 3}, {0.9f, 3}});
}

TEST(CurveTest, ConstantHoldsItsValueInsideAndOutsideTheRange) {
    const Curve curve = Curve::Constant(1.0f);
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.Keys().back().time, 1.0f);
    ExpectSamples(curve, {{-5, 1}, {0, 1}, {0.37f, 1}, {1, 1}, {2, 1}});
}

TEST(CurveTest, LinearIsAStraightLineClampedAtBothEnds) {
    ExpectSamples(Curve::Linear(0, 0, 1, 10), {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {0.5f, 5}, {1, 10}, {3, 10}},
                  1e-5f);
    // Away from 0..1 and falling, so the slope has to be taken per unit of time.
    ExpectSamples(Curve::Linear(2, 5, 4, 1), {{0, 5}, {2.5f, 4}, {3, 3}, {4, 1}, {9, 1}}, 1e-5f);
}

TEST(CurveTest, LinearAndEaseInOutOverAnEmptySpanKeepOneKey) {
    const Curve linear = Curve::Linear(0.5f, 1, 0.5f, 4);
    ASSERT_EQ(linear.Keys().size(), 1u);
    ExpectSamples(linear, {{0, 4}, {0.5f, 4}, {1, 4}});
    EXPECT_EQ(Curve::EaseInOut(1, 2, 1, 3).Keys().size(), 1u);
}

TEST(CurveTest, EaseInOutStartsAndEndsFlat) {
    const Curve curve = Curve::EaseInOut(0, 0, 1, 1);
    ExpectSamples(curve, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 0.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(1) - curve.Evaluate(1 - h)) / h, 0.0f, 1e-2f);
}

TEST(CurveTest, HermiteTangentsAreSlopesPerUnitTime) {
    // Two keys at value 0, two time units apart, leaving upwards and arriving downwards:
    // a hump whose height depends on the span, because slopes are scaled by it.
    Curve curve;
    curve.AddKey(0, 0, 0, 1);
    curve.AddKey(2, 0, -1, 0);
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.375f}, {1, 0.5f}, {1.5f, 0.375f}, {2, 0}});
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 1.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - h)) / h, -1.0f, 1e-2f);
}

TEST(CurveTest, EachSegmentUsesTheOutTangentOfItsStartAndTheInTangentOfItsEnd) {
    Curve curve;
    curve.AddKey(0, 0, 99, 0);   // in tangent of the first key is never used
    curve.AddKey(0.5f, 1, 0, 4); // broken tangent: flat arriving, steep leaving
    curve.AddKey(1, 2, 0, 99);   // out tangent of the last key is never used
    ExpectSamples(curve, {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {1, 2}});
    // Second segment: h00 + 0.5 * 4 * h10 + 2 * h01 at s = 0.5.
    EXPECT_NEAR(curve.Evaluate(0.75f), 0.5f + 0.5f * 4 * 0.125f + 2 * 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.2f), Curve::EaseInOut(0, 0, 0.5f, 1).Evaluate(0.2f), 1e-6f);
}

TEST(CurveTest, KeysStaySortedAndASharedTimeReplacesTheKey) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0u);
    EXPECT_EQ(curve.AddKey(0, 0), 0u);
    EXPECT_EQ(curve.AddKey(0.5f, 5), 1u);
    EXPECT_EQ(curve.AddKey(0.5f, 7), 1u);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[1].value, 7.0f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);

    const Curve fromList({{1, 10}, {0, 0}, {0.5f, 5}, {0.5f, 7}});
    EXPECT_EQ(fromList, curve);
}

TEST(CurveTest, NaNTimeGivesTheFirstKeyInsteadOfReadingPastTheKeys) {
    const Curve curve = Curve::Linear(0, 2, 1, 8);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

} // namespace
