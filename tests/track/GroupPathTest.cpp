// The road stretch as a scene component: its generated road, the lookups in world space, the
// frame pass and the mesh it builds.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/GroupPath.h"
#include "track/TrackTestKinds.h"

using engine::Quat;
using engine::Vec3;
using RoadCreator::GroupPath;
using track_test::MakeRoad;

namespace {

class GroupPathTest : public testing_support::EngineFixture {
protected:
    // The corner road of the level designers' habits: 10 m ahead, then 10 m to the right.
    GroupPath* CornerRoad() {
        GroupPath* road = MakeRoad("Corner", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
        road->Init();
        return road;
    }
};

TEST_F(GroupPathTest, StraightRoadOfTwentyOneSamplesIsPlacedByItsObject) {
    GroupPath* road = MakeRoad("Straight", {{0, 0, 0}, {0, 0, 10}});
    engine::Transform& t = road->GetTransform();
    t.SetPosition({5, 1, -2});
    t.SetRotation(Quat::Euler(0, 90, 0));
    road->Init();

    ASSERT_EQ(road->EvenlySpacedPoints().size(), 21u);
    EXPECT_FLOAT_EQ(road->Length(), 10.5f);
    for (size_t i = 0; i < 21; ++i)
        EXPECT_PRED_FORMAT3(VecNear, road->EvenlySpacedPoints()[i], Vec3(0, 0, 0.5f * float(i)), 1e-5f);
    // Turned a quarter to the right: the road's local forward is world +x.
    EXPECT_PRED_FORMAT3(VecNear, road->EndPoint(), Vec3(15, 1, -2), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, road->OutDirection(), Vec3(1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, road->GetPointAtTime(0), Vec3(5, 1, -2), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, road->GetPointAtTime(0.5f), Vec3(10, 1, -2), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, road->GetPointAtTime(1), road->EndPoint(), 1e-4f);
    const Quat q = road->GetDirectionAtTime(0.3f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(q), Vec3(1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Up(q), Vec3(0, 1, 0), 1e-5f);
    EXPECT_FALSE(road->IsAirLine());
}

TEST_F(GroupPathTest, ScaleMovesThePointsButNotTheLength) {
    GroupPath* road = MakeRoad("Scaled", {{0, 0, 0}, {0, 0, 10}});
    road->GetTransform().SetLocalScale({2, 2, 2});
    road->Init();
    EXPECT_FLOAT_EQ(road->Length(), 10.5f);
    EXPECT_PRED_FORMAT3(VecNear, road->GetPointAtTime(1), Vec3(0, 0, 20), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, road->EndPoint(), Vec3(0, 0, 20), 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, road->OutDirection(), Vec3(0, 0, 1), 1e-5f);
}

TEST_F(GroupPathTest, ThreeCornerPointsMakeStraightCornerStraight) {
    const GroupPath* road = CornerRoad();
    const auto& q = road->EvenlySpacedPoints();
    ASSERT_EQ(q.size(), 40u);
    EXPECT_FLOAT_EQ(road->Length(), 20.0f);
    // The first straight stops 20 % short of the corner point...
    EXPECT_PRED_FORMAT3(VecNear, q[16], Vec3(0, 0, 8), 1e-5f);
    // ...and the corner starts half a metre on, with the raw derivative 2 (P1 - P0) as tangent.
    EXPECT_PRED_FORMAT3(VecNear, q[17], Vec3(0, 0, 8.5f), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, road->Tangents()[17], Vec3(0, 0, 3), 1e-5f);
    // The corner ends near the point 20 % into the second segment; the road ends on the
    // designer's last point.
    EXPECT_LT(engine::Distance(q[22], Vec3(2, 0, 10)), 0.5f);
    EXPECT_PRED_FORMAT3(VecNear, q.back(), Vec3(10, 0, 10), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, road->EndPoint(), Vec3(10, 0, 10), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, road->OutDirection(), Vec3(1, 0, 0), 1e-5f);
    for (size_t i = 1; i < q.size(); ++i) {
        const float gap = engine::Distance(q[i - 1], q[i]);
        EXPECT_GT(gap, 0.0f) << "samples " << i - 1 << " and " << i << " coincide";
        EXPECT_LE(gap, 0.5f + 1e-4f) << "between samples " << i - 1 << " and " << i;
    }
}

// The orientation reads the tangents one sample further along than the position reads the
// samples: part time k / M gives tangent k + 1 (M = 40 samples here).
TEST_F(GroupPathTest, OrientationReadsOneSampleFurtherAlong) {
    const GroupPath* road = CornerRoad();
    const auto& tangents = road->Tangents();
    const float m = 40.0f;
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(road->GetDirectionAtTime(0)), engine::Normalize(tangents[1]),
                        1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(road->GetDirectionAtTime(17 / m)),
                        engine::Normalize(tangents[18]), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(road->GetDirectionAtTime(1)),
                        engine::Normalize(tangents[39]), 1e-5f);
    // Meanwhile the position at sample 17 is still on the straight-on part of the corner.
    EXPECT_PRED_FORMAT3(VecNear, road->GetPointAtTime(17 / 39.0f), Vec3(0, 0, 8.5f), 1e-4f);
}

// Half way between tangent 17, the corner's raw (0, 0, 3), and tangent 18, the blend leans
// towards the long raw tangent instead of splitting the angle.
TEST_F(GroupPathTest, BlendWithTheCornersRawFirstTangentLeansTowardsIt) {
    const GroupPath* road = CornerRoad();
    const Vec3 next = road->Tangents()[18];
    const Vec3 forward = engine::Forward(road->GetDirectionAtTime(16.5f / 40.0f));
    EXPECT_PRED_FORMAT3(VecNear, forward, engine::Normalize(Vec3(0, 0, 3) * 0.5f + next * 0.5f), 1e-5f);
    EXPECT_LT(engine::Angle(forward, Vec3(0, 0, 1)), 0.5f * engine::Angle(next, Vec3(0, 0, 1)) - 1.0f);
}

TEST_F(GroupPathTest, OrientationIsTurnedByTheObjectsRotation) {
    GroupPath* road = MakeRoad("Turned", {{0, 0, 0}, {0, 0, 10}});
    road->GetTransform().SetRotation(Quat::Euler(0, -90, 0));
    road->Init();
    const Quat q = road->GetDirectionAtTime(0.5f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(q), Vec3(-1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, engine::Up(q), Vec3(0, 1, 0), 1e-5f);
}

TEST_F(GroupPathTest, InitBuildsOneNormalPerSampleAndTheSlabMesh) {
    GroupPath* road = MakeRoad("Straight", {{0, 0, 0}, {0, 0, 10}});
    road->Init();
    ASSERT_EQ(road->Normals().size(), 21u);
    for (const Vec3& n : road->Normals()) EXPECT_PRED_FORMAT3(VecNear, n, Vec3(0, 1, 0), 1e-6f);
    ASSERT_NE(road->RoadMeshData(), nullptr);
    const engine::Mesh& mesh = *road->RoadMeshData();
    EXPECT_EQ(mesh.VertexCount(), 8u * 21u + 4u);
    ASSERT_EQ(mesh.SubMeshCount(), 3u);
    EXPECT_EQ(mesh.Indices(0).size(), 126u);
    EXPECT_EQ(mesh.Indices(1).size(), 246u);
    EXPECT_EQ(mesh.Indices(2).size(), 6u);
    EXPECT_TRUE(mesh.IsValid());
    // Built in the road's local space: the left edge of the first sample, 3 m to the left.
    EXPECT_PRED_FORMAT3(VecNear, mesh.Vertices()[0], Vec3(-3, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, mesh.Vertices()[2], Vec3(-3, -5, 0), 1e-5f);
}

TEST_F(GroupPathTest, TheMeshGoesToTheObjectsMeshHolderAndIsRenewedOnRebuild) {
    GroupPath* road = MakeRoad("Straight", {{0, 0, 0}, {0, 0, 10}});
    auto* filter = road->GetGameObject()->AddComponent<engine::MeshFilter>();
    road->Init();
    ASSERT_NE(filter->sharedMesh, nullptr);
    EXPECT_EQ(filter->sharedMesh, road->RoadMeshData());
    EXPECT_EQ(filter->sharedMesh->VertexCount(), 172u);

    const auto first = filter->sharedMesh;
    road->InitEditor();
    EXPECT_EQ(road->Normals().size(), road->EvenlySpacedPoints().size());
    EXPECT_NE(filter->sharedMesh, first);
    EXPECT_TRUE(road->Initialized());
}

TEST_F(GroupPathTest, FewerThanTwoCornerPointsMakeNoRoad) {
    GroupPath* road = MakeRoad("Stub", {{4, 0, 4}});
    road->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    road->Init();
    EXPECT_EQ(road->Length(), 0.0f);
    EXPECT_TRUE(road->EvenlySpacedPoints().empty());
    EXPECT_EQ(road->GetPointAtTime(0.5f), Vec3::Zero());
    // Without a last segment the out direction is world forward, not turned by the object.
    EXPECT_EQ(road->OutDirection(), Vec3::Forward());
}

} // namespace
