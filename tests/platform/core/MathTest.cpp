/*
 * Checks the scalar helpers, vectors, quaternions, matrices, boxes and colours against values
 * worked out by hand or by a second, slower route. Most tests walk a table of cases, with
 * SCOPED_TRACE naming the failing row, and compare through Near, SameRotation or NearMatrix where
 * rounding is expected. The conventions fixed here depend on each other: x is right, y up and z
 * forward, angles are degrees, Euler turns go z, x, y, and products apply the right operand first.
 * Changing one of them breaks expectations in several sections.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/Mat4.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// Readable failure messages for the value types.
void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the types and not move into the anonymous one below.
void PrintTo(Quat q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
void PrintTo(Rgba c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace {

using namespace engine;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
    // The tolerance applies to each component, not to the length of the difference. A NaN makes
    // its comparison false and so ends in the failure branch.
    const Vec3 d = actual - expected;
    if (std::fabs(d.x) <= eps && std::fabs(d.y) <= eps && std::fabs(d.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << eps << " of ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quat actual, Quat expected, float eps = 1e-5f) {
    // Signs are ignored here: q and -q are the same rotation and both pass. Tests that care about
    // the sign compare components instead.
    if (ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is not the rotation (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

::testing::AssertionResult NearMatrix(const Mat4& actual, const Mat4& expected, float eps = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        // Stops at the first element out of tolerance. The index is the storage index, so element
        // 12 is row 0 of column 3.
        if (std::fabs(actual.m[i] - expected.m[i]) > eps) {
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------------------------
// Scalars

struct RoundCase {
    float input;
    float expected;
};

TEST(MathfTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. The value 0.49999997 is the
    // float just below a half; adding 0.5 and flooring would round the sum up to 1 and give the
    // wrong answer. 1e9 is exact as a float and still fits an int, so the cast in the second check
    // is valid.
    const RoundCase cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},     {2.5f, 2.0f},    {3.5f, 4.0f},   {-0.5f, 0.0f}, {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {0.49999997f, 0}, {2.5001f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f},  {1e9f, 1e9f},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(RoundHalfEven(c.input), c.expected);
        EXPECT_EQ(RoundToInt(c.input), static_cast<int>(c.expected));
    }
}

TEST(MathfTest, FloorAndCeilGoTowardsTheirSideForNegatives) {
    // A plain cast to int would drop the fraction and give 0 here.
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(FloorToInt(1.99f), 1);
    EXPECT_EQ(CeilToInt(1.01f), 2);
    EXPECT_EQ(CeilToInt(2.0f), 2);
}

// One factor with the result of both variants for the range 10 to 20.
struct LerpCase {
    float t;
    float clamped;
    float unclamped;
};

TEST(MathfTest, LerpClampsItsFactorAndLerpUnclampedDoesNot) {
    // At -1 the raw formula gives 10 + 10 * -1 = 0 and at 1.5 it gives 25, while the clamped
    // variant stays at the ends, 10 and 20.
    const LerpCase cases[] = {
        {-1.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 10.0f}, {0.25f, 12.5f, 12.5f},
        {1.0f, 20.0f, 20.0f}, {1.5f, 20.0f, 25.0f},
    };
    for (const LerpCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped);
    }
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A falling range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // An empty range would divide zero by zero; the rule is to return 0.
    EXPECT_FLOAT_EQ(InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, ApproximatelyScalesWithTheMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: near a million a gap of 0.5 passes and 2 does not. Near
    // zero a fixed floor takes over, which admits 1e-7 and rejects 1e-5.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
}

TEST(MathfTest, RepeatAndPingPongWrapBothWays) {
    EXPECT_FLOAT_EQ(Repeat(7.0f, 3.0f), 1.0f);
    // A negative input wraps up into the range, where fmod alone would leave -1.
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Repeat(3.0f, 3.0f), 0.0f);
    // Adding 360 to the smallest negative float rounds to exactly 360, which is outside the
    // half-open range. Repeat has to catch that case, as callers count on a result below the
    // length.
    const float justBelowZero = -std::numeric_limits<float>::denorm_min();
    const float wrapped = Repeat(justBelowZero, 360.0f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
    EXPECT_FLOAT_EQ(PingPong(1.0f, 3.0f), 1.0f);
    // 4 is 1 past the top of 3, so it comes back to 2. A full cycle is 6 long, so 6.5 is 0.5 into
    // the next one.
    EXPECT_FLOAT_EQ(PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(PingPong(6.5f, 3.0f), 0.5f);
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    // The half turn is a tie and is reported as +180, not -180.
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(-720.0f, 30.0f), 30.0f);
    // Halfway is 350 + 20 * 0.5 = 360. LerpAngle does not wrap its result, hence the Repeat here
    // and the 370 below, where the factor 2 is clamped to 1.
    EXPECT_NEAR(Repeat(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // One unit is left and the step is 3, so the result is the target itself.
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(2.5f), 1.0f);
    EXPECT_EQ(Sign(-0.1f), -1.0f);
}

TEST(MathfTest, SmoothStepEasesBetweenTheTwoValues) {
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(SmoothStep(4.0f, 2.0f, 0.5f), 3.0f);
}

// ---------------------------------------------------------------------------------------------
// Vectors

struct NormalizeCase {
    const char* name;
    Vec3 input;
    Vec3 expected;
};

TEST(Vec3Test, NormalizeGivesZeroAtOrBelowTheThreshold) {
    // The threshold case must really sit on the boundary for the table to mean anything.
    ASSERT_EQ(Vec3(0.00001f, 0.0f, 0.0f).Length(), 0.00001f);
    // The threshold itself still counts as zero: a length of exactly 0.00001 gives the zero
    // vector, and 0.0000101 gives a unit vector. Callers can normalise a zero vector without
    // getting NaN.
    const NormalizeCase cases[] = {
        {"zero", Vec3::Zero(), Vec3::Zero()},
        {"tiny", {0.000001f, 0.000002f, 0.0f}, Vec3::Zero()},
        {"exactly the threshold", {0.00001f, 0.0f, 0.0f}, Vec3::Zero()},
        {"just above", {0.0000101f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"3-4-0", {3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {"negative", {0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(Normalize(c.input), c.expected));
        EXPECT_EQ(c.input.Normalized(), Normalize(c.input));
    }
}

TEST(Vec3Test, CrossFollowsTheWorldAxes) {
    // The cross product uses the usual component formula, so with x right, y up and z forward the
    // order of operands matters: up x forward is right, and swapping them gives left. LookRotation
    // depends on this order.
    EXPECT_EQ(Cross(Vec3::Forward(), Vec3::Up()), Vec3::Left());
    EXPECT_EQ(Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_EQ(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    EXPECT_EQ(Cross(Vec3(1, 2, 3), Vec3(4, 5, 6)), Vec3(-3, 6, -3));
}

TEST(Vec3Test, LerpClampsItsFactor) {
    const Vec3 a{0, 0, 0};
    const Vec3 b{2, 4, -8};
    EXPECT_EQ(Lerp(a, b, -0.5f), a);
    EXPECT_EQ(Lerp(a, b, 0.25f), Vec3(0.5f, 1.0f, -2.0f));
    EXPECT_EQ(Lerp(a, b, 3.0f), b);
    EXPECT_EQ(LerpUnclamped(a, b, 1.5f), Vec3(3.0f, 6.0f, -12.0f));
    EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(2, 4), 2.0f), Vec2(2, 4));
}

TEST(Vec3Test, IndexReadsAndWritesComponents) {
    Vec3 v{1, 2, 3};
    // The index operator gives a reference on a non-const vector, so writing through it changes
    // the component.
    v[1] = 5;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 5.0f);
    EXPECT_EQ(v[2], 3.0f);
}

TEST(Vec3Test, MoveTowardsStopsAtTheTarget) {
    EXPECT_TRUE(Near(MoveTowards(Vec3::Zero(), {0, 0, 10}, 4.0f), {0, 0, 4}));
    // The target is 5 away and the step is 6, so it lands exactly on the target.
    EXPECT_EQ(MoveTowards(Vec3::Zero(), {0, 3, 4}, 6.0f), Vec3(0, 3, 4));
    // Start and target coincide, which must not turn into a division by a zero distance.
    EXPECT_EQ(MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), Vec3(1, 1, 1));
}

TEST(Vec3Test, ProjectionsSplitAVector) {
    const Vec3 v{1, 2, 3};
    // The direction has length 5, so the result must be divided by its squared length: 10 / 25 * 5
    // = 2.
    EXPECT_TRUE(Near(Project(v, {0, 5, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(ProjectOnPlane(v, {0, 5, 0}), {1, 0, 3}));
    // A zero direction has nothing to project on. The projection is zero and the plane part is the
    // whole vector, so the two parts still add up to v.
    EXPECT_EQ(Project(v, Vec3::Zero()), Vec3::Zero());
    EXPECT_EQ(ProjectOnPlane(v, Vec3::Zero()), v);
}

TEST(Vec3Test, AngleIsUnsignedDegreesAndPreciseWhenSmall) {
    EXPECT_FLOAT_EQ(Angle(Vec3::Forward(), Vec3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Angle(Vec3::Forward(), Vec3::Back()), 180.0f);
    EXPECT_FLOAT_EQ(Angle(Vec3::Forward(), Vec3(0, 0, 3)), 0.0f);
    EXPECT_FLOAT_EQ(Angle(Vec3(1, 0, 0), Vec3(1, 1, 0)), 45.0f);
    // The cosine of this angle is about 1 - 5e-9, which rounds to 1 in a float, so an arccosine of
    // the dot product would return 0. The expected value is about 0.0057 degrees.
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(1, 1e-4f, 0)), 1e-4f * RAD2_DEG, 1e-7f);
    // An angle with a zero vector is defined as 0.
    EXPECT_EQ(Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Rotations

struct TurnCase {
    // A rotation and where it must take one direction.
    const char* name;
    Quat rotation;
    Vec3 input;
    Vec3 expected;
};

TEST(QuatTest, RotationConvention) {
    // Euler takes x, y, z, that is pitch, heading and roll. The single-axis rows fix the sign of
    // each turn, and the last three fix the order. The axis {0, 3, 0} is not of unit length, so
    // AngleAxis has to normalise it.
    const TurnCase cases[] = {
        {"heading turns forward right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
        {"pitch turns forward down", Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
        {"roll turns right up", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
        {"angle-axis about up", Quat::AngleAxis(90, {0, 3, 0}), Vec3::Forward(), Vec3::Right()},
        {"negative heading turns left", Quat::Euler(0, -90, 0), Vec3::Forward(), Vec3::Left()},
        // The order (z, then x, then y) shows when two axes turn: pitching forward down first
        // leaves heading nothing to do; the other order would end at right.
        {"x before y", Quat::Euler(90, 90, 0), Vec3::Forward(), Vec3::Down()},
        // Rolling up to left first, then heading turns left into forward.
        {"z before y", Quat::Euler(0, 90, 90), Vec3::Up(), Vec3::Forward()},
        // Rolling up to left first, then pitch leaves left alone; x before z would give forward.
        {"z before x", Quat::Euler(90, 0, 90), Vec3::Up(), Vec3::Left()},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
    }
}

TEST(QuatTest, EulerIsTheTurnAboutZThenXThenY) {
    // Includes a vertical pitch, a full turn and angles beyond 360 degrees, where a mistake in
    // wrapping or in the half angles would show.
    const Vec3 angles[] = {{30, -70, 15}, {-120, 45, 200}, {90, 90, 90}, {0, 360, 0}, {725, -33, 0.5f}};
    for (const Vec3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        const Quat composed = Quat::AngleAxis(a.y, Vec3::Up()) * Quat::AngleAxis(a.x, Vec3::Right()) *
                              Quat::AngleAxis(a.z, Vec3::Forward());
        const Quat q = Quat::Euler(a);
        // Components are compared with their signs, which is stricter than SameRotation: the
        // negated quaternion would fail.
        EXPECT_NEAR(q.x, composed.x, 1e-5f);
        EXPECT_NEAR(q.y, composed.y, 1e-5f);
        EXPECT_NEAR(q.z, composed.z, 1e-5f);
        EXPECT_NEAR(q.w, composed.w, 1e-5f);
    }
}

TEST(QuatTest, CompositionAppliesTheRightOperandFirst) {
    const Quat heading = Quat::Euler(0, 90, 0);
    const Quat pitch = Quat::Euler(90, 0, 0);
    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((heading * pitch) * v, heading * (pitch * v)));
    // Pitch acts first and turns forward to down, which heading leaves alone. In the swapped
    // product below, heading gives right, which pitch leaves alone.
    EXPECT_TRUE(Near((heading * pitch) * Vec3::Forward(), Vec3::Down()));
    EXPECT_TRUE(Near((pitch * heading) * Vec3::Forward(), Vec3::Right()));
}

TEST(QuatTest, InverseUndoesTheRotation) {
    const Quat q = Quat::Euler(30, -70, 15);
    const Vec3 v{1, 2, 3};
    EXPECT_TRUE(Near(Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Inverse(q), Quat::Identity()));
    // This quaternion has length 2. Its conjugate alone would give a product of length 4, so
    // Inverse must also divide by the squared length.
    const Quat scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(SameRotation(scaled * Inverse(scaled), Quat::Identity()));
    // A zero quaternion has no direction to keep, so it becomes the identity instead of NaN.
    EXPECT_EQ(Normalize(Quat(0, 0, 0, 0)), Quat::Identity());
}

TEST(QuatTest, ApproxEqualTreatsNegatedQuaternionsAsEqual) {
    const Quat q = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(ApproxEqual(q, Quat(-q.x, -q.y, -q.z, -q.w)));
    EXPECT_FALSE(ApproxEqual(q, Quat::Euler(10, 21, 30)));
    // Equality compares components, so it tells q and -q apart where ApproxEqual does not.
    EXPECT_FALSE(q == Quat(-q.x, -q.y, -q.z, -q.w));
}

struct EulerCase {
    Vec3 input;
    Vec3 expected;
};

TEST(QuatTest, ToEulerRecoversTheAnglesInZeroTo360) {
    // Results lie in 0 to 360, so -30 comes back as 330 and 725 as 5. In the last row the pitch is
    // vertical, and a roll of 30 becomes a heading of -30, written as 330.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{-89, 10, 5}, {271, 10, 5}},
        {{0, 0, 725}, {0, 0, 5}},
        // Straight up or down, heading and roll turn about the same axis: all goes into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 45, 0}, {270, 45, 0}},
        {{90, 0, 30}, {90, 330, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        const Vec3 result = ToEuler(Quat::Euler(c.input));
        for (int i = 0; i < 3; ++i) {
            // Going through DeltaAngle makes 359.999 and 0 count as neighbours; a plain difference
            // would fail at the wrap.
            EXPECT_NEAR(DeltaAngle(c.expected[i], result[i]), 0.0f, 2e-3f) << "axis " << i;
        }
    }
}

TEST(QuatTest, EulerOfToEulerIsTheSameRotation) {
    // A grid that includes pitches past the vertical, where ToEuler picks the other triple.
    for (float x = -180; x <= 180; x += 22.5f) {
        // The steps are exact in a float, so each loop reaches 180 itself. The grid has 17 * 9 * 7
        // = 1071 rotations.
        for (float y = -180; y <= 180; y += 45) {
            for (float z = -180; z <= 180; z += 60) {
                const Quat q = Quat::Euler(x, y, z);
                const Vec3 e = ToEuler(q);
                SCOPED_TRACE(::testing::PrintToString(Vec3(x, y, z)));
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    // The upper end is excluded: a full turn must be reported as 0, not 360.
                    EXPECT_LT(e[i], 360.0f);
                }
                // Only the rotation is compared, as the angles may differ: a pitch of 180 is the
                // same turn as heading 180 with roll 180.
                EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 1e-4f));
            }
        }
    }
}

// Neither vector needs unit length, and up is only a hint that need not be perpendicular to
// forward.
struct LookCase {
    const char* name;
    Vec3 forward;
    Vec3 up;
};

TEST(QuatTest, LookRotationBuildsAnOrthonormalFrameAlongForward) {
    const LookCase cases[] = {
        {"world forward", {0, 0, 1}, {0, 1, 0}},   {"diagonal", {1, 0, 1}, {0, 1, 0}},
        {"backwards", {0, 0, -3}, {0, 1, 0}},      {"left", {-1, 0, 0}, {0, 1, 0}},
        {"climbing", {0, 2, 1}, {0, 1, 0}},        {"tilted up hint", {0, 0, 1}, {0, 1, 1}},
        {"upside down", {0.2f, 0, 1}, {0, -1, 0}}, {"unnormalised up", {1, -1, 2}, {0.1f, 3, 0}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
        const Vec3 f = Normalize(c.forward);
        EXPECT_TRUE(Near(Forward(q), f));
        // Right is up x forward, in the order that the cross product test gives for the world
        // axes.
        EXPECT_TRUE(Near(Right(q), Normalize(Cross(c.up, f))));
        // Up is the hint with its forward part removed.
        EXPECT_TRUE(Near(Up(q), Normalize(ProjectOnPlane(c.up, f))));
    }
}

TEST(QuatTest, LookRotationSurvivesDegenerateInput) {
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
    // With forward along the up hint their cross product is zero and the roll is undefined. The
    // test asks just for a unit rotation that faces forward with a perpendicular up, not for a
    // particular roll.
    const Vec3 parallel[] = {{0, 1, 0}, {0, -5, 0}};
    for (const Vec3& forward : parallel) {
        SCOPED_TRACE(::testing::PrintToString(forward));
        const Quat q = Quat::LookRotation(forward, Vec3::Up());
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(Forward(q), Normalize(forward)));
        EXPECT_NEAR(Dot(Up(q), Forward(q)), 0.0f, 1e-5f);
    }
    const Quat noUp = Quat::LookRotation({1, 0, 0}, Vec3::Zero());
    EXPECT_TRUE(Near(Forward(noUp), {1, 0, 0}));
}

TEST(QuatTest, LookRotationOfARotationsAxesGivesItBack) {
    // Half turns about each axis drive every branch of the matrix-to-quaternion conversion.
    const Quat rotations[] = {Quat::Euler(0, 180, 0),  Quat::Euler(180, 0, 0),   Quat::Euler(0, 0, 180),
                              Quat::Euler(20, 40, 60), Quat::Euler(-80, 170, 5), Quat::Identity()};
    for (const Quat& q : rotations) {
        SCOPED_TRACE(::testing::PrintToString(q));
        // Two axes fix a rotation completely, so it must come back. In a half turn w is about 0,
        // so a conversion that divides by w would fail here.
        EXPECT_TRUE(SameRotation(Quat::LookRotation(Forward(q), Up(q)), q, 1e-5f));
    }
}

TEST(QuatTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Opposite directions have a zero cross product and no unique axis to turn about. They are
    // tried along x, y and z, since a fixed fallback axis would be parallel to one of them. The
    // last pair differs only in length and needs no turn.
    const Vec3 pairs[][2] = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-2, 0.5f, 4}}, {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-3, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},    {{0, 2, 0}, {0, 5, 0}},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(::testing::PrintToString(pair[0]) + " -> " + ::testing::PrintToString(pair[1]));
        const Quat q = Quat::FromToRotation(pair[0], pair[1]);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Normalize(pair[0]), Normalize(pair[1])));
    }
    EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(QuatTest, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 1e-4f);
    // The headings are 340 degrees apart one way and 20 the other; the shorter is reported.
    EXPECT_NEAR(Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 20.0f, 1e-3f);
    const Quat q = Quat::Euler(10, 20, 30);
    EXPECT_NEAR(Angle(q, Quat(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-4f);
    // For so small a turn the cosine of the half angle rounds to 1 in a float, and an arccosine
    // would give 0, which this tolerance rejects.
    EXPECT_NEAR(Angle(q, q * Quat::AngleAxis(0.01f, {1, 1, 0})), 0.01f, 1e-3f);
}

TEST(QuatTest, SlerpHitsEndsAndHalfwayAndClamps) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Quat::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b));
    // Without clamping, a factor of 2 continues past b to twice the 90 degrees.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2.0f), Quat::Euler(0, 180, 0)));
}

TEST(QuatTest, SlerpAndLerpTakeTheShortestPath) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::Euler(0, 90, 0);
    // The same rotation as b, but its dot product with a is negative. Unless one sign is flipped
    // first, the blend takes the long way round.
    const Quat negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Slerp(a, negatedB, 0.5f), Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, negatedB, 0.5f), Quat::Euler(0, 45, 0)));
    // 270 degrees one way is 90 the other: halfway is -45, not 135.
    EXPECT_TRUE(SameRotation(Slerp(a, Quat::Euler(0, 270, 0), 0.5f), Quat::Euler(0, -45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 3.0f), b));
}

TEST(QuatTest, SlerpBetweenNearlyEqualRotationsStaysFinite) {
    const Quat a = Quat::Euler(0, 30, 0);
    const Quat b = Quat::Euler(0, 30.001f, 0);
    // The angle between the two is almost zero, and so is its sine, by which the usual slerp
    // formula divides. The call with equal inputs below is the extreme case, 0 / 0.
    const Quat mid = Slerp(a, b, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.w));
    EXPECT_TRUE(SameRotation(mid, a, 1e-5f));
    EXPECT_TRUE(SameRotation(Slerp(a, a, 0.5f), a, 1e-6f));
}

TEST(QuatTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quat from = Quat::Identity();
    const Quat to = Quat::Euler(0, 90, 0);
    // The limit is in degrees: 30 of the 90 are covered. A limit of 120 exceeds what is left and
    // stops at the target.
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30.0f), Quat::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 120.0f), to));
    // With nothing left to turn, the target comes back exactly, not merely within a tolerance.
    EXPECT_EQ(RotateTowards(to, to, 5.0f), to);
}

// ---------------------------------------------------------------------------------------------
// Matrices

TEST(Mat4Test, StorageIsColumnMajorForOpenGL) {
    // At takes row then column, so At(0, 3) is m[0 + 3 * 4] = m[12]. OpenGL expects the
    // translation in elements 12 to 14.
    const Mat4 t = Mat4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.At(0, 3), 1.0f);
    EXPECT_EQ(Mat4(), Mat4::Identity());
}

TEST(Mat4Test, TrsMatchesScaleThenQuatThenTranslation) {
    const Vec3 t{1, -2, 3};
    const Quat r = Quat::Euler(25, 70, -40);
    const Vec3 s{2, 0.5f, 3};
    const Mat4 m = Mat4::TRS(t, r, s);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -4, 2}};
    for (const Vec3& p : points) {
        SCOPED_TRACE(::testing::PrintToString(p));
        // Scale acts first, then rotation, then translation. MultiplyPoint also divides by w,
        // which is 1 for such a matrix, so it agrees with the 3x4 variant. MultiplyVector leaves
        // the translation out, as directions have no position.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), t + r * Scale(s, p), 1e-5f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), t + r * Scale(s, p), 1e-5f));
        EXPECT_TRUE(Near(m.MultiplyVector(p), r * Scale(s, p), 1e-5f));
    }
    EXPECT_TRUE(NearMatrix(m, Mat4::Translate(t) * Mat4::Rotate(r) * Mat4::Scale(s), 1e-6f));
}

TEST(Mat4Test, ProductAppliesTheRightOperandFirst) {
    const Mat4 move = Mat4::Translate({10, 0, 0});
    const Mat4 turn = Mat4::Rotate(Quat::Euler(0, 90, 0));
    // Turned first, forward becomes (1, 0, 0) and moves to x = 11. Moved first, the point is (10,
    // 0, 1), and the turn takes z to x and x to -z.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4({0, 0, 1}), {11, 0, 0}));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4({0, 0, 1}), {1, 0, -10}));
}

TEST(Mat4Test, InverseOfGeneralMatrices) {
    // Starts as the identity. Together with the projections it needs a full 4x4 inverse; one that
    // assumes a last row of 0, 0, 0, 1 would fail.
    Mat4 shear;
    shear.At(0, 1) = 0.7f;
    shear.At(2, 0) = -1.3f;
    shear.At(3, 2) = 0.25f; // a projective row too
    const Mat4 matrices[] = {
        Mat4::TRS({4, 5, -6}, Quat::Euler(10, 200, 33), {1, 2, 0.5f}),
        Mat4::PerspectiveLH(60, 0.5f, 0.3f, 200),
        Mat4::Ortho(-3, 5, -1, 2, 0.1f, 50),
        shear,
    };
    for (const Mat4& m : matrices) {
        const Mat4 inverse = Inverse(m);
        EXPECT_TRUE(NearMatrix(m * inverse, Mat4::Identity()));
        EXPECT_TRUE(NearMatrix(inverse * m, Mat4::Identity()));
    }
    // Flattening y makes the determinant 0. The zero matrix is the sign that there is no inverse,
    // so callers can test for it.
    Mat4 singular = Mat4::Scale({1, 0, 1});
    EXPECT_EQ(Inverse(singular), Mat4::Zero());
}

TEST(Mat4Test, TransposeOfARotationIsItsInverse) {
    const Mat4 r = Mat4::Rotate(Quat::Euler(15, -60, 80));
    EXPECT_TRUE(NearMatrix(Transpose(r), Mat4::Rotate(Inverse(Quat::Euler(15, -60, 80))), 1e-6f));
    EXPECT_EQ(Transpose(Transpose(r)), r);
    // Moves the translation from m[12] to m[3], which shows that rows and columns really swap.
    EXPECT_EQ(Transpose(Mat4::Translate({1, 2, 3})).m[3], 1.0f);
}

TEST(Mat4Test, LookAtViewPutsTheCameraAtTheOriginLookingDownPlusZ) {
    const Vec3 eye{3, 4, -5};
    const Quat rotation = Quat::Euler(20, 130, 0);
    const Mat4 view = Mat4::LookAtView(eye, rotation);
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye), Vec3::Zero(), 1e-5f));
    // Five units ahead of the camera is z = +5 in view space; the OpenGL habit of looking down -z
    // is not used here.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + Forward(rotation) * 5.0f), {0, 0, 5}, 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + Right(rotation) * 2.0f), {2, 0, 0}, 1e-5f));
    EXPECT_TRUE(NearMatrix(view, Inverse(Mat4::TRS(eye, rotation, Vec3::One())), 1e-5f));
}

TEST(Mat4Test, PerspectiveLHProjectsWhatIsInFrontIntoTheClipVolume) {
    // A camera at (0, 2, -5) looking along +x: its right is world -z.
    const Quat rotation = Quat::Euler(0, 90, 0);
    const Mat4 viewProjection =
        Mat4::PerspectiveLH(60, 9.0f / 16.0f, 0.3f, 100) * Mat4::LookAtView({0, 2, -5}, rotation);

    const Vec3 centre = viewProjection.MultiplyPoint({10, 2, -5});
    // Depth is replaced by 0, so only the position on screen is checked; the two lines below bound
    // the depth.
    EXPECT_TRUE(Near({centre.x, centre.y, 0}, Vec3::Zero(), 1e-5f));
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);

    const Vec3 toTheRight = viewProjection.MultiplyPoint({10, 2, -6});
    EXPECT_GT(toTheRight.x, 0.0f);
    EXPECT_LT(toTheRight.x, 1.0f);
    const Vec3 above = viewProjection.MultiplyPoint({10, 3, -5});
    EXPECT_GT(above.y, 0.0f);
    EXPECT_LT(above.y, 1.0f);

    // Depth runs from -1 at the near plane to +1 at the far plane.
    EXPECT_NEAR(viewProjection.MultiplyPoint({0.3f, 2, -5}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint({100, 2, -5}).z, 1.0f, 1e-4f);
    // At 5 units against 10 the depth must be smaller, as depth testing relies on this order.
    const Vec3 nearer = viewProjection.MultiplyPoint({5, 2, -5});
    EXPECT_LT(nearer.z, centre.z);

    // Behind the camera the clip w is negative, so clipping drops it.
    const Mat4& m = viewProjection;
    const Vec3 behind{-10, 2, -5};
    // Row 3 times the point is the clip w, worked out by hand because MultiplyPoint divides by it
    // and the sign would be lost.
    EXPECT_LT(m.At(3, 0) * behind.x + m.At(3, 1) * behind.y + m.At(3, 2) * behind.z + m.At(3, 3), 0.0f);
}

TEST(Mat4Test, PerspectiveAndOrthoKeepTheOpenGLConvention) {
    // Without the LH suffix the camera looks down -z. At 90 degrees the half height equals the
    // distance, so (10, 10, -10) is the corner of the far plane and maps to (1, 1, 1).
    const Mat4 p = Mat4::Perspective(90, 1, 1, 10);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({10, 10, -10}), {1, 1, 1}, 1e-5f));
    const Mat4 o = Mat4::Ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, 0}), {1, 1, -1}, 1e-6f));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -10}), {-1, -1, 1}, 1e-6f));
    // The left-handed variant has its far plane at z = +10, not -10.
    const Mat4 oLH = Mat4::OrthoLH(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(Near(oLH.MultiplyPoint({2, 1, 10}), {1, 1, 1}, 1e-6f));
}

// ---------------------------------------------------------------------------------------------
// Boxes

TEST(BoundsTest, FromMinMaxAcceptsCornersInAnyOrder) {
    // The corners are sorted per component, giving (0, 0, -1) and (4, 2, 1). Extents are half the
    // size, so they must not come out negative.
    const Bounds b = Bounds::FromMinMax({4, 0, -1}, {0, 2, 1});
    EXPECT_EQ(b.center, Vec3(2, 1, 0));
    EXPECT_EQ(b.extents, Vec3(2, 1, 1));
    EXPECT_EQ(b.Min(), Vec3(0, 0, -1));
    EXPECT_EQ(b.Max(), Vec3(4, 2, 1));
    EXPECT_EQ(b.Size(), Vec3(4, 2, 2));
    EXPECT_EQ(Bounds::FromCenterSize({1, 1, 1}, {2, 4, 6}).extents, Vec3(1, 2, 3));
}

TEST(BoundsTest, EncapsulateAndExpandGrowTheBox) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    b.Encapsulate(Vec3{3, 0, 0});
    EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    b.Encapsulate(Vec3{0, 0, 0});
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    // This box spans y from -5.5 to -4.5, so only the lower y limit moves.
    b.Encapsulate(Bounds{{0, -5, 0}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(b.Min(), Vec3(-1, -5.5f, -1));
    // The amount is added to the whole size, so each side moves out by half of it: 1.
    b.Expand(2);
    EXPECT_EQ(b.Min(), Vec3(-2, -6.5f, -2));
    EXPECT_EQ(b.Max(), Vec3(4, 2, 2));
}

TEST(BoundsTest, ContainsAndIntersectsCountTheSurface) {
    // The second vector holds half sizes, so this box reaches from -1 to 1, -2 to 2 and -3 to 3.
    const Bounds b{{0, 0, 0}, {1, 2, 3}};
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_TRUE(b.Contains({1, -2, 3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_FALSE(b.Contains({0, 0, -3.01f}));
    EXPECT_TRUE(b.Intersects({{2, 0, 0}, {1, 1, 1}}));             // touching faces
    EXPECT_TRUE(b.Intersects({{0.5f, 1, 1}, {0.1f, 0.1f, 0.1f}})); // inside
    EXPECT_FALSE(b.Intersects({{2.1f, 0, 0}, {1, 1, 1}}));         // apart on x only
    EXPECT_FALSE(b.Intersects({{0, 0, 10}, {5, 5, 5}}));           // apart on z only
}

TEST(BoundsTest, SqrDistanceIsZeroInsideAndEuclideanOutside) {
    const Bounds b{{0, 0, 0}, {1, 1, 1}};
    EXPECT_EQ(b.SqrDistance({0.5f, -0.5f, 1}), 0.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
    // The point is 2 outside on x and 1 on y: 4 + 1 = 5. An axis within the box adds nothing.
    EXPECT_FLOAT_EQ(b.SqrDistance({-3, 2, 0}), 5.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({2, 2, 2}), 3.0f);
}

TEST(BoundsTest, TransformBoundsEnclosesTheTransformedCorners) {
    const Bounds local{{1, 0, 0}, {0.5f, 1, 2}};
    const Mat4 m = Mat4::TRS({10, 0, 5}, Quat::Euler(30, 45, 0), {2, 1, 1});
    const Bounds world = TransformBounds(m, local);
    // The box of the eight corners, the slow way.
    Bounds expected{m.MultiplyPoint3x4(local.Min()), Vec3::Zero()};
    // The bits of the counter pick the sign on x, y and z, so 0 to 7 covers the eight corners. The
    // box starts as a point at one transformed corner; starting at the origin would wrongly
    // include the origin.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        expected.Encapsulate(m.MultiplyPoint3x4(local.center + Scale(sign, local.extents)));
    }
    // Centre and extents must both match, so a box that encloses the corners but is larger than
    // needed fails.
    EXPECT_TRUE(Near(world.center, expected.center, 1e-5f));
    EXPECT_TRUE(Near(world.extents, expected.extents, 1e-5f));
}

// ---------------------------------------------------------------------------------------------
// Colours

struct HexCase {
    const char* text;
    Rgba expected;
};

TEST(RgbaTest, FromHexParsesSixAndEightDigits) {
    // Digits may be upper or lower case. Each pair is divided by 255, and six digits mean an alpha
    // of 1.
    const HexCase cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128.0f / 255.0f}},
        {"#123456", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        {"#aBcDeF00", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 0}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Rgba> parsed = Rgba::FromHex(c.text);
        // Stops the test here, because reading an empty optional on the next line is undefined.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(RgbaTest, FromHexRejectsMalformedText) {
    // Length alone is not enough: "-10000" and "0x1234" have six characters, and strtol in base 16
    // would accept the sign and the prefix. Spaces and trailing letters are refused too.
    const char* bad[] = {"",        "#",        "FF0000",   "#FF000",   "#FF00000", "#FF0000FF0", "#GG0000",
                         "#FF 000", " #FF0000", "#FF0000 ", "##FF0000", "#-10000",  "#FF0000zz",  "#0x1234"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Rgba::FromHex(text).has_value());
    }
}

TEST(RgbaTest, ToHexRoundTripsAndSaturates) {
    const Rgba colours[] = {Rgba::White(), Rgba::Clear(), {0x12 / 255.0f, 0x9A / 255.0f, 1, 0x7F / 255.0f}};
    for (const Rgba& c : colours) {
        SCOPED_TRACE(c.ToHex());
        // Exact equality holds because these channels are whole multiples of 1/255, so writing
        // them as bytes loses nothing.
        EXPECT_EQ(Rgba::FromHex(c.ToHex()), c);
    }
    EXPECT_EQ(Rgba(0x12 / 255.0f, 0x9A / 255.0f, 1, 0x7F / 255.0f).ToHex(), "#129AFF7F");
    // Channels are clamped before conversion: 2 gives FF and -1 gives 00. 0.5 * 255 = 127.5 rounds
    // up to 128, which is 80, and the alpha left out is 1.
    EXPECT_EQ(Rgba(2, -1, 0.5f).ToHex(), "#FF0080FF");
}

TEST(RgbaTest, LerpClampsAndWithAlphaKeepsTheColour) {
    const Rgba a{0, 0, 0, 0};
    const Rgba b{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(Lerp(a, b, 0.5f), Rgba(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Lerp(a, b, 4.0f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    // WithAlpha returns a changed copy; b is const and keeps its own alpha.
    EXPECT_EQ(b.WithAlpha(0.3f), Rgba(1, 0.5f, 0.25f, 0.3f));
    EXPECT_EQ(Rgba(0.1f, 0.2f, 0.3f).a, 1.0f);
}

} // namespace
