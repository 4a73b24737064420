#include <gtest/gtest.h>

#include <vector>

#include "support/VecNear.h"
#include "track/road/CurvePath.h"
#include "track/road/RoadSampler.h"

using engine::Vec3;
using RoadCreator::RoadSampler;
using RoadCreator::RoadSamples;

namespace {

constexpr float TURN = 0.2f;

RoadSamples Sample(const std::vector<Vec3>& points) {
    std::optional<RoadSamples> road = RoadSampler::Generate(points, TURN);
    EXPECT_TRUE(road.has_value());
    return road.value_or(RoadSamples{});
}

TEST(RoadSampler, FewerThanTwoCornerPointsGiveNoRoad) {
    EXPECT_FALSE(RoadSampler::Generate({}, TURN).has_value());
    EXPECT_FALSE(RoadSampler::Generate({{1, 2, 3}}, TURN).has_value());
}

TEST(RoadSampler, TwoPointsAreOneStraightPiece) {
    const RoadSamples road = Sample({{0, 0, 0}, {0, 0, 10}});
    ASSERT_EQ(road.evenlySpacedPoints.size(), 21u);
    ASSERT_EQ(road.tangents.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_PRED_FORMAT3(VecNear, road.evenlySpacedPoints[i], Vec3(0, 0, 0.5f * static_cast<float>(i)),
                            1e-5f);
        EXPECT_EQ(road.tangents[i], Vec3(0, 0, 1));
    }
    // Every sample counts as half a unit, so 21 samples make 10.5 for a 10 unit road.
    EXPECT_FLOAT_EQ(road.length, 10.5f);
}

// Straight to 0.2 short of the corner, a corner from half a unit further bending towards the
// corner point, then a straight from half a unit past the corner's last sample to the end.
TEST(RoadSampler, ThreePointsMakeStraightCornerStraight) {
    const Vec3 end{10, 0, 10};
    const RoadSamples road = Sample({{0, 0, 0}, {0, 0, 10}, end});
    const auto& q = road.evenlySpacedPoints;
    ASSERT_EQ(road.tangents.size(), q.size());

    // First straight: z = 0 .. 8, 17 samples.
    ASSERT_GT(q.size(), 18u);
    for (std::size_t i = 0; i <= 16; ++i) {
        EXPECT_PRED_FORMAT3(VecNear, q[i], Vec3(0, 0, 0.5f * static_cast<float>(i)), 1e-5f);
    }
    EXPECT_EQ(q[16], Vec3(0, 0, 8));

    // The corner: its own samples, copied in order, raw first tangent included.
    RoadCreator::CurvePath corner;
    corner.Create({{0, 0, 8.5f}, {0, 0, 10}, {2, 0, 10}}, RoadSampler::SPACING, RoadSampler::RESOLUTION);
    const std::size_t cornerEnd = 17 + corner.EvenlyPoints().size();
    ASSERT_LT(cornerEnd, q.size());
    EXPECT_EQ(q[17], Vec3(0, 0, 8.5f));
    EXPECT_EQ(road.tangents[17], Vec3(0, 0, 3));
    for (std::size_t i = 17; i < cornerEnd; ++i) EXPECT_EQ(q[i], corner.EvenlyPoints()[i - 17]) << i;
    const Vec3 cornerLast = q[cornerEnd - 1];
    EXPECT_LT(engine::Distance(cornerLast, {2, 0, 10}), 0.5f);

    // Last straight: starts half a unit on along the corner's last direction, ends on p[2].
    const Vec3 direction = engine::Normalize(cornerLast - q[cornerEnd - 2]);
    const Vec3 start = q[cornerEnd];
    EXPECT_PRED_FORMAT3(VecNear, start, cornerLast + direction * 0.5f, 1e-5f);
    EXPECT_EQ(q.back(), end);
    for (std::size_t i = cornerEnd; i < q.size(); ++i) {
        EXPECT_EQ(road.tangents[i], engine::Normalize(end - start)) << i;
    }
    EXPECT_FLOAT_EQ(road.length, 0.5f * static_cast<float>(q.size()));
}

// A winding road in 3D: whatever the corners, the pieces join without repeats or gaps.
TEST(RoadSampler, WindingRoadJoinsItsPiecesSmoothly) {
    const std::vector<Vec3> points{{0, 0, 0},   {0, 0, 20},   {15, 2, 30},
                                   {15, 4, 55}, {-10, 4, 70}, {-10, 0, 90}};
    const RoadSamples road = Sample(points);
    const auto& q = road.evenlySpacedPoints;
    ASSERT_EQ(road.tangents.size(), q.size());
    EXPECT_EQ(q.front(), points.front());
    EXPECT_EQ(q.back(), points.back());
    for (std::size_t i = 1; i < q.size(); ++i) {
        const float gap = engine::Distance(q[i - 1], q[i]);
        EXPECT_GT(gap, 0.2f) << "gap before " << i;
        EXPECT_LE(gap, 0.5f + 1e-4f) << "gap before " << i;
    }
    EXPECT_FLOAT_EQ(road.length, 0.5f * static_cast<float>(q.size()));
}

} // namespace
