#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/VecNear.h"
#include "track/road/RoadLookup.h"

using engine::Vec3;
using RoadCreator::RoadDirection;
using RoadCreator::RoadLookup;

namespace {

// Samples i at z = i / 2, like a straight road from the origin. Sized exactly, so that a read
// past the end leaves the allocation and the sanitizer build reports it.
std::vector<Vec3> StraightSamples(std::size_t count) {
    std::vector<Vec3> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = {0, 0, 0.5f * static_cast<float>(i)};
    return samples;
}

struct PointCase {
    const char* name;
    float t;
    float expectedZ;
};

class PointAtTime : public testing::TestWithParam<PointCase> {};

// On 21 samples z = 0 .. 10 the part time maps linearly to z; outside 0..1 it stays on the road.
TEST_P(PointAtTime, BlendsTheTwoSamplesAroundT) {
    const PointCase& c = GetParam();
    const std::optional<Vec3> p = RoadLookup::PointAtTime(StraightSamples(21), c.t);
    ASSERT_TRUE(p.has_value());
    EXPECT_PRED_FORMAT3(VecNear, *p, Vec3(0, 0, c.expectedZ), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointAtTime,
                         testing::Values(PointCase{"Start", 0.0f, 0.0f}, PointCase{"OnASample", 0.5f, 5.0f},
                                         PointCase{"BetweenSamples", 0.525f, 5.25f},
                                         PointCase{"End", 1.0f, 10.0f},
                                         // A throw-back can ask before the start.
                                         PointCase{"BeforeStart", -0.3f, 0.0f},
                                         PointCase{"PastEnd", 1.2f, 10.0f}),
                         [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(PointAtTimeEdges, NoSamplesGiveNothing) { EXPECT_FALSE(RoadLookup::PointAtTime({}, 0.5f).has_value()); }

TEST(PointAtTimeEdges, OneSampleIsTheWholeRoad) {
    const std::optional<Vec3> p = RoadLookup::PointAtTime({{1, 2, 3}}, 0.4f);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, Vec3(1, 2, 3));
}

// With 26 samples, t / (1 / 25) rounds up to 25 for the largest float below 1: the lookup
// must still blend the last two samples rather than read past the end.
TEST(PointAtTimeEdges, JustBelowOneStaysOnTheLastSegment) {
    const std::vector<Vec3> samples = StraightSamples(26);
    const std::optional<Vec3> p = RoadLookup::PointAtTime(samples, std::nextafter(1.0f, 0.0f));
    ASSERT_TRUE(p.has_value());
    EXPECT_PRED_FORMAT3(VecNear, *p, samples.back(), 1e-4f);
}

// Ten frames whose forward x and up z equal their index, so a blend reads as a fractional index.
struct Frames {
    std::vector<Vec3> tangents;
    std::vector<Vec3> normals;
};

Frames IndexedFrames(std::size_t count) {
    Frames frames;
    for (std::size_t i = 0; i < count; ++i) {
        frames.tangents.push_back({static_cast<float>(i), 0, 1});
        frames.normals.push_back({0, 1, static_cast<float>(i)});
    }
    return frames;
}

struct DirectionCase {
    const char* name;
    float t;
    float expectedIndex;
};

class DirectionAtTime : public testing::TestWithParam<DirectionCase> {};

// Reads one sample further than the position lookup: t = 0 already gives the second frame.
TEST_P(DirectionAtTime, BlendsFramesOneSampleAhead) {
    const DirectionCase& c = GetParam();
    const Frames frames = IndexedFrames(10);
    const RoadDirection d = RoadLookup::DirectionAtTime(frames.tangents, frames.normals, c.t);
    EXPECT_PRED_FORMAT3(VecNear, d.forward, Vec3(c.expectedIndex, 0, 1), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, d.up, Vec3(0, 1, c.expectedIndex), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionAtTime,
    testing::Values(DirectionCase{"Start", 0.0f, 1.0f}, DirectionCase{"HalfwayFirstStep", 0.05f, 1.5f},
                    DirectionCase{"HalfwayFourAndFive", 0.35f, 4.5f}, DirectionCase{"WholeStep", 0.4f, 5.0f},
                    DirectionCase{"LastFrameReachedEarly", 0.85f, 9.0f}, DirectionCase{"End", 1.0f, 9.0f},
                    // Throw-back territory stays on the first frame.
                    DirectionCase{"BeforeStart", -0.25f, 0.0f}, DirectionCase{"PastEnd", 1.5f, 9.0f}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST(DirectionAtTimeEdges, EmptyRoadFacesWorldForward) {
    const RoadDirection d = RoadLookup::DirectionAtTime({}, {}, 0.5f);
    EXPECT_EQ(d.forward, Vec3::Forward());
    EXPECT_EQ(d.up, Vec3::Up());
}

TEST(DirectionAtTimeEdges, OneSampleUsesItsFrame) {
    const RoadDirection d = RoadLookup::DirectionAtTime({{1, 0, 0}}, {{0, 0, 1}}, 0.7f);
    EXPECT_EQ(d.forward, Vec3(1, 0, 0));
    EXPECT_EQ(d.up, Vec3(0, 0, 1));
}

// Sampled but never meshed (the level analysis): no normals yet, so up is world up.
TEST(DirectionAtTimeEdges, MissingNormalsGiveWorldUp) {
    const Frames frames = IndexedFrames(10);
    const RoadDirection d = RoadLookup::DirectionAtTime(frames.tangents, {}, 0.35f);
    EXPECT_PRED_FORMAT3(VecNear, d.forward, Vec3(4.5f, 0, 1), 1e-4f);
    EXPECT_EQ(d.up, Vec3::Up());
}

} // namespace
