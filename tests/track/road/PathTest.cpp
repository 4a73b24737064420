#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/VecNear.h"
#include "track/road/CurvePath.h"
#include "track/road/LinearPath.h"

using engine::Vec3;
using RoadCreator::CurvePath;
using RoadCreator::LinearPath;
using RoadCreator::Path;

namespace {

constexpr float SPACING = 0.5f;
constexpr float RESOLUTION = 10.0f;

struct StraightCase {
    const char* name;
    Vec3 p0, p1;
    std::size_t expectedSamples;
};

class StraightPiece : public testing::TestWithParam<StraightCase> {};

// Samples evenly from P0 to P1 inclusive, at most a spacing apart, all with the unit direction.
TEST_P(StraightPiece, SamplesEvenlyFromStartToExactEnd) {
    const StraightCase& c = GetParam();
    LinearPath piece;
    piece.Create({c.p0, c.p1}, SPACING, RESOLUTION);

    const auto& samples = piece.EvenlyPoints();
    ASSERT_EQ(samples.size(), c.expectedSamples);
    ASSERT_EQ(piece.Tangents().size(), samples.size());
    EXPECT_EQ(samples.front(), c.p0);
    EXPECT_EQ(samples.back(), c.p1);
    const float step = engine::Distance(c.p0, c.p1) / static_cast<float>(samples.size() - 1);
    EXPECT_LE(step, SPACING);
    const Vec3 direction = engine::Normalize(c.p1 - c.p0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(samples.size() - 1);
        EXPECT_PRED_FORMAT3(VecNear, samples[i], c.p0 + (c.p1 - c.p0) * f, 1e-5f) << "sample " << i;
        EXPECT_EQ(piece.Tangents()[i], direction) << "tangent " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StraightPiece,
    testing::Values(StraightCase{"TwoUnitsAlongZ", {0, 0, 0}, {0, 0, 2}, 5},
                    // 1.2 / 0.5 rounds up to 3 steps of 0.4.
                    StraightCase{"LengthOnePointTwo", {0, 0, 0}, {0, 0, 1.2f}, 4},
                    StraightCase{"Diagonal", {1, 2, 3}, {4, 2, 7}, 11},
                    // 0.1 + (-0.91 - 0.1) rounds to -0.90999985: the end must still be exact.
                    StraightCase{"EndThatLerpRoundsOff", {0.1f, 0, 0}, {-0.91f, 0, 0}, 4}),
    [](const testing::TestParamInfo<StraightCase>& info) { return info.param.name; });

TEST(StraightPiece, ZeroLengthGivesOneSampleWithZeroTangent) {
    LinearPath piece;
    piece.Create({{3, 1, 2}, {3, 1, 2}}, SPACING, RESOLUTION);
    ASSERT_EQ(piece.EvenlyPoints().size(), 1u);
    EXPECT_EQ(piece.EvenlyPoints()[0], Vec3(3, 1, 2));
    ASSERT_EQ(piece.Tangents().size(), 1u);
    EXPECT_EQ(piece.Tangents()[0], Vec3::Zero());
}

// Regenerating must not leave tangents of the first run behind the new samples.
TEST(StraightPiece, RegeneratingKeepsOneTangentPerSample) {
    LinearPath piece;
    piece.Create({{0, 0, 0}, {0, 0, 2}}, SPACING, RESOLUTION);
    piece.Create({{0, 0, 0}, {0, 0, 1}}, SPACING, RESOLUTION);
    EXPECT_EQ(piece.EvenlyPoints().size(), 3u);
    EXPECT_EQ(piece.Tangents().size(), 3u);
}

struct RefusedCase {
    const char* name;
    std::unique_ptr<Path> (*make)();
    std::vector<Vec3> points;
    float spacing;
};

class RefusedPiece : public testing::TestWithParam<RefusedCase> {};

// Too few points or a spacing that would never finish: the lists keep what they had.
TEST_P(RefusedPiece, KeepsPreviousSamples) {
    const RefusedCase& c = GetParam();
    const std::unique_ptr<Path> piece = c.make();
    piece->Create({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, SPACING, RESOLUTION);
    const std::vector<Vec3> before = piece->EvenlyPoints();
    const std::size_t tangentsBefore = piece->Tangents().size();
    ASSERT_FALSE(before.empty());

    piece->Create(c.points, c.spacing, RESOLUTION);
    EXPECT_EQ(piece->EvenlyPoints(), before);
    EXPECT_EQ(piece->Tangents().size(), tangentsBefore);
}

std::unique_ptr<Path> MakeStraight() { return std::make_unique<LinearPath>(); }
std::unique_ptr<Path> MakeCorner() { return std::make_unique<CurvePath>(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPiece,
    testing::Values(RefusedCase{"CornerWithTwoPoints", MakeCorner, {{0, 0, 0}, {0, 0, 4}}, SPACING},
                    RefusedCase{"StraightWithOnePoint", MakeStraight, {{0, 0, 0}}, SPACING},
                    RefusedCase{"CornerWithZeroSpacing", MakeCorner, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 0.0f},
                    RefusedCase{"StraightWithZeroSpacing", MakeStraight, {{0, 0, 0}, {0, 0, 4}}, 0.0f}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CornerPiece, TwoPointsOnAFreshPieceLeaveBothListsEmpty) {
    CurvePath piece;
    piece.Create({{0, 0, 0}, {0, 0, 4}}, SPACING, RESOLUTION);
    EXPECT_TRUE(piece.EvenlyPoints().empty());
    EXPECT_TRUE(piece.Tangents().empty());
}

TEST(CornerPiece, StartsAtP0WithTheRawDerivative) {
    CurvePath piece;
    piece.Create({{0, 0, 8.5f}, {0, 0, 10}, {2, 0, 10}}, SPACING, RESOLUTION);
    ASSERT_GE(piece.EvenlyPoints().size(), 2u);
    EXPECT_EQ(piece.EvenlyPoints()[0], Vec3(0, 0, 8.5f));
    // 2 * (P1 - P0), full length; only the later tangents are unit.
    EXPECT_EQ(piece.Tangents()[0], Vec3(0, 0, 3));
    for (std::size_t i = 1; i < piece.Tangents().size(); ++i) {
        EXPECT_NEAR(piece.Tangents()[i].Length(), 1.0f, 1e-5f) << "tangent " << i;
    }
}

// A middle point halfway between the ends makes the curve a straight line walked at constant
// speed, so the samples are exactly a spacing apart along it.
TEST(CornerPiece, MidpointControlGivesCollinearSamplesASpacingApart) {
    const Vec3 p0{1, 0, 2};
    const Vec3 p2{4, 0, 6};
    CurvePath piece;
    piece.Create({p0, (p0 + p2) * 0.5f, p2}, SPACING, RESOLUTION);

    const auto& samples = piece.EvenlyPoints();
    const Vec3 direction = engine::Normalize(p2 - p0);
    // 5 units long: samples at 0, 0.5, ..., 4.5 or 5 depending on the last fine step.
    ASSERT_GE(samples.size(), 10u);
    ASSERT_LE(samples.size(), 11u);
    ASSERT_EQ(piece.Tangents().size(), samples.size());
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_PRED_FORMAT3(VecNear, samples[i], p0 + direction * (SPACING * static_cast<float>(i)), 1e-4f)
            << "sample " << i;
        EXPECT_PRED_FORMAT3(VecNear, piece.Tangents()[i], direction, 1e-5f) << "tangent " << i;
    }
}

// On a real corner: samples a spacing apart along the curve (so at most that in a straight
// line), the rest short of P2 dropped, tangents along the local direction of the curve.
TEST(CornerPiece, RightAngleCornerSamplesFollowTheCurve) {
    const Vec3 p0{0, 0, 8.5f};
    const Vec3 p1{0, 0, 10};
    const Vec3 p2{2, 0, 10};
    CurvePath piece;
    piece.Create({p0, p1, p2}, SPACING, RESOLUTION);

    const auto& samples = piece.EvenlyPoints();
    ASSERT_GE(samples.size(), 5u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float gap = engine::Distance(samples[i - 1], samples[i]);
        EXPECT_LE(gap, SPACING + 1e-5f) << "gap before " << i;
        EXPECT_GT(gap, 0.45f) << "gap before " << i;
    }
    EXPECT_LT(engine::Distance(samples.back(), p2), SPACING);
    EXPECT_NE(samples.back(), p2);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        const Vec3 chord = engine::Normalize(samples[i + 1] - samples[i - 1]);
        EXPECT_GT(engine::Dot(piece.Tangents()[i], chord), 0.98f) << "tangent " << i;
    }
}

// A coarse walk (resolution 0.1: 4 fine steps) shows where samples and tangents come from:
// each sample is set back from the fine point by the overshoot, and its tangent is the
// derivative at t + overshoot / spacing, past the fine point, here even leaning backwards.
TEST(CornerPiece, CoarseWalkTakesTangentsBeyondTheFinePoint) {
    CurvePath piece;
    piece.Create({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, SPACING, 0.1f);
    const Vec3 samples[] = {
        {0, 0, 0}, {0.0923707f, 0, 0.4872845f}, {0.4160310f, 0, 0.8496186f}, {0.8883808f, 0, 0.9840544f}};
    // Overshoots 0.30638, 0.17081, 0.11275 after the fine points at t = 0.5, 0.75, 1.
    const Vec3 tangents[] = {
        {0, 0, 2}, {0.9949056f, 0, -0.1008113f}, {0.9964963f, 0, -0.0836374f}, {0.9834883f, 0, -0.1809715f}};
    ASSERT_EQ(piece.EvenlyPoints().size(), 4u);
    ASSERT_EQ(piece.Tangents().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_PRED_FORMAT3(VecNear, piece.EvenlyPoints()[i], samples[i], 1e-5f) << "sample " << i;
        EXPECT_PRED_FORMAT3(VecNear, piece.Tangents()[i], tangents[i], 1e-5f) << "tangent " << i;
    }
}

// The fine-step estimate grows with the distance from the origin (here to some 400 000 steps
// a few float steps long each), yet the same corner far out is sampled as it is near the
// origin: same count, nearly the same places.
TEST(CornerPiece, SameCornerFarFromOriginGivesTheSameSamples) {
    const std::vector<Vec3> corner{{0, 0, 0}, {0, 0, 10}, {4, 0, 19}};
    const Vec3 offset{480, 0, 1600};
    CurvePath near;
    near.Create(corner, SPACING, RESOLUTION);
    CurvePath far;
    far.Create({corner[0] + offset, corner[1] + offset, corner[2] + offset}, SPACING, RESOLUTION);

    ASSERT_EQ(far.EvenlyPoints().size(), near.EvenlyPoints().size());
    for (std::size_t i = 0; i < near.EvenlyPoints().size(); ++i) {
        EXPECT_PRED_FORMAT3(VecNear, far.EvenlyPoints()[i] - offset, near.EvenlyPoints()[i], 2e-3f) << i;
        // Tangents move a little more: taken overshoot / spacing past the fine point, they
        // shift with the size of the fine step.
        EXPECT_PRED_FORMAT3(VecNear, far.Tangents()[i], near.Tangents()[i], 5e-3f) << i;
    }
}

struct ExactPointCase {
    const char* name;
    std::unique_ptr<Path> (*make)();
    std::vector<Vec3> points;
    float t;
    Vec3 expected;
};

class ExactGeometry : public testing::TestWithParam<ExactPointCase> {};

// GetPointAtTime is the exact piece, unclamped.
TEST_P(ExactGeometry, GetPointAtTime) {
    const ExactPointCase& c = GetParam();
    const std::unique_ptr<Path> piece = c.make();
    piece->Create(c.points, SPACING, RESOLUTION);
    EXPECT_PRED_FORMAT3(VecNear, piece->GetPointAtTime(c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactGeometry,
    testing::Values(
        ExactPointCase{"StraightHalfway", MakeStraight, {{0, 0, 0}, {2, 0, 4}}, 0.5f, {1, 0, 2}},
        ExactPointCase{"StraightExtrapolates", MakeStraight, {{0, 0, 0}, {2, 0, 4}}, 1.5f, {3, 0, 6}},
        ExactPointCase{"CornerHalfway", MakeCorner, {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 0.5f, {1, 0, 3}},
        ExactPointCase{"CornerEnd", MakeCorner, {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 1.0f, {4, 0, 4}},
        ExactPointCase{
            "CornerExtrapolates", MakeCorner, {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 2.0f, {16, 0, 0}}),
    [](const testing::TestParamInfo<ExactPointCase>& info) { return info.param.name; });

TEST(CornerPiece, DerivativeAtBothEnds) {
    CurvePath piece;
    piece.Create({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, SPACING, RESOLUTION);
    EXPECT_EQ(piece.EvaluateCurveDerivative(0.0f), Vec3(0, 0, 8));
    EXPECT_EQ(piece.EvaluateCurveDerivative(1.0f), Vec3(8, 0, 0));
    EXPECT_EQ(piece.EvaluateCurveDerivative(0.5f), Vec3(4, 0, 4));
}

// A fresh corner holds the base's two default points: no curve to evaluate.
TEST(CornerPiece, FreshPieceEvaluatesToZero) {
    const CurvePath piece;
    EXPECT_EQ(piece.GetPointOnCurve(0.5f), Vec3::Zero());
    EXPECT_EQ(piece.EvaluateCurveDerivative(0.5f), Vec3::Zero());
}

} // namespace
