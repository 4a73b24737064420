/*
 * Checks the geometry of a road slab in two stages: the frame (forward, side, normal) computed at
 * one sample, then the mesh built from a whole list of samples. A straight, level road rebuilt for
 * each fixture test pins down counts, vertex order, index lists, facing and bounds with numbers
 * that can be worked out by hand. Separate tests cover a slope, a single sample and an empty list.
 * The literal indices rest on one layout: eight vertices per sample in road order, then four for
 * the start face.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/VecNear.h"
#include "track/road/RoadFrame.h"
#include "track/road/RoadMesh.h"

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using RoadCreator::RoadFrame;
using RoadCreator::RoadMesh;

namespace {

constexpr float HALF_WIDTH = 3.0f;
constexpr float THICKNESS = 5.0f;
// Sine and cosine of 45 degrees, the component size of every unit vector in the bend and uphill
// cases. It stands above the case table because the table reads it during initialisation.
const float ROOT_HALF = std::sqrt(0.5f);

struct FrameCase {
    const char* name;
    std::vector<Vec3> samples;
    std::size_t index;
    RoadFrame expected;
};

class RoadFrames : public testing::TestWithParam<FrameCase> {};

// At the first and last sample just one neighbouring segment exists, so its direction is the
// forward. In the bend, the directions (0, 0, 1) and (1, 0, 0) average to (0.707, 0, 0.707) after
// normalising. A lone sample has no segment at all and yields three zero vectors rather than NaN.
TEST_P(RoadFrames, ForwardSideAndNormal) {
    const FrameCase& c = GetParam();
    const RoadFrame frame = RoadFrame::At(c.samples, c.index);
    EXPECT_PRED_FORMAT3(VecNear, frame.forward, c.expected.forward, 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, frame.side, c.expected.side, 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, frame.normal, c.expected.normal, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadFrames,
    testing::Values(
        // Side points left of the driving direction; the normal is up on level road.
        FrameCase{"LevelStart", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 0, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
        FrameCase{"LevelEnd", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 2, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
        // Inner samples average the segments on both sides.
        FrameCase{"Bend",
                  {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}},
                  1,
                  {{ROOT_HALF, 0, ROOT_HALF}, {-ROOT_HALF, 0, ROOT_HALF}, {0, 1, 0}}},
        // Uphill the normal tilts back: the part of up perpendicular to forward.
        FrameCase{"Uphill",
                  {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}},
                  1,
                  {{0, ROOT_HALF, ROOT_HALF}, {-1, 0, 0}, {0, ROOT_HALF, -ROOT_HALF}}},
        FrameCase{"SingleSample", {{4, 0, 4}}, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// 21 samples along +z from the origin, 0.5 apart.
class StraightRoadMesh : public testing::Test {
protected:
    // GoogleTest creates a new fixture for each test, so the samples start empty and appending
    // gives exactly 21. Build also fills the normals list passed as its last argument.
    void SetUp() override {
        for (int i = 0; i < 21; ++i) samples.push_back({0, 0, 0.5f * static_cast<float>(i)});
        mesh = RoadMesh::Build(samples, HALF_WIDTH, THICKNESS, normals);
    }

    std::vector<Vec3> samples;
    // One normal per sample, unlike mesh.Normals(), which holds one per vertex.
    std::vector<Vec3> normals;
    Mesh mesh;
};

// 21 samples * 8 vertices = 168, plus 4 for the start face = 172.
TEST_F(StraightRoadMesh, HasEightVerticesPerSamplePlusTheStartFace) {
    EXPECT_EQ(mesh.VertexCount(), 172u);
    EXPECT_EQ(mesh.Normals().size(), 172u);
    EXPECT_EQ(mesh.Uv().size(), 172u);
    EXPECT_TRUE(mesh.IsValid());
    ASSERT_EQ(normals.size(), 21u);
    for (const Vec3& n : normals) EXPECT_EQ(n, Vec3(0, 1, 0));
}

struct VertexCase {
    std::size_t index;
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Within a sample, even vertices are left and odd ones right: 0 and 1 on top, 2 and 3 underneath,
// 4 to 7 on the walls. The wall vertices repeat the same four positions with sideways normals, so
// top and side don't share shading at the edge. Of the vertices listed, those off the top surface
// keep a zero uv.
TEST_F(StraightRoadMesh, VerticesOfASample) {
    const float last = 20.0f / 21.0f;
    const VertexCase cases[] = {
        {0, {-3, 0, 0}, {0, 1, 0}, {0, 0}},
        {1, {3, 0, 0}, {0, 1, 0}, {1, 0}},
        {2, {-3, -5, 0}, {0, -1, 0}, {0, 0}},
        {3, {3, -5, 0}, {0, -1, 0}, {0, 0}},
        {4, {-3, 0, 0}, {-1, 0, 0}, {0, 0}},
        {5, {3, 0, 0}, {1, 0, 0}, {0, 0}},
        {6, {-3, -5, 0}, {-1, 0, 0}, {0, 0}},
        {7, {3, -5, 0}, {1, 0, 0}, {0, 0}},
        {8, {-3, 0, 0.5f}, {0, 1, 0}, {0, 1.0f / 21.0f}},
        // The last sample's v is 20/21, not 1: it is counted with the number of samples.
        {160, {-3, 0, 10}, {0, 1, 0}, {0, last}},
        {161, {3, 0, 10}, {0, 1, 0}, {1, last}},
        {162, {-3, -5, 10}, {0, -1, 0}, {0, 0}},
    };
    for (const VertexCase& c : cases) {
        EXPECT_PRED_FORMAT3(VecNear, mesh.Vertices()[c.index], c.position, 1e-5f) << "vertex " << c.index;
        EXPECT_PRED_FORMAT3(VecNear, mesh.Normals()[c.index], c.normal, 1e-5f) << "vertex " << c.index;
        EXPECT_FLOAT_EQ(mesh.Uv()[c.index].x, c.uv.x) << "vertex " << c.index;
        EXPECT_FLOAT_EQ(mesh.Uv()[c.index].y, c.uv.y) << "vertex " << c.index;
    }
}

// The start face begins at 21 * 8 = 168, and its positions compare exactly because they are
// copies.
TEST_F(StraightRoadMesh, StartFaceCopiesTheFirstCornersFacingAlongTheRoad) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh.Vertices()[168 + k], mesh.Vertices()[k]) << k;
        EXPECT_PRED_FORMAT3(VecNear, mesh.Normals()[168 + k], Vec3(0, 0, 1), 1e-6f) << k;
        EXPECT_EQ(mesh.Uv()[168 + k], Vec2(0, 0)) << k;
    }
}

// 21 samples have 20 segments between them. The surface takes 6 indices for each plus 6 for the
// start face, 126 in all; the walls take 12 for each plus 6 zeros, 246 in all.
TEST_F(StraightRoadMesh, IndexListsOfTheThreeSubMeshes) {
    ASSERT_EQ(mesh.SubMeshCount(), 3u);
    const auto& surface = mesh.Indices(RoadMesh::SURFACE);
    const auto& walls = mesh.Indices(RoadMesh::WALLS);
    ASSERT_EQ(surface.size(), 126u);
    ASSERT_EQ(walls.size(), 246u);
    using List = std::vector<std::uint32_t>;
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(List(surface.begin(), surface.begin() + 6), (List{0, 8, 1, 1, 8, 9}));
    EXPECT_EQ(List(surface.begin() + 6, surface.begin() + 12), (List{8, 16, 9, 9, 16, 17}));
    EXPECT_EQ(List(surface.end() - 6, surface.end()), (List{168, 169, 170, 169, 171, 170}));
    // The first six indices are the left wall between samples 0 and 1, the next six the right
    // wall. The two are wound differently so that both face outwards.
    EXPECT_EQ(List(walls.begin(), walls.begin() + 12), (List{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5}));
    EXPECT_EQ(List(walls.end() - 18, walls.end() - 6),
              (List{156, 158, 166, 164, 156, 166, 157, 167, 159, 165, 167, 157}));
    // Round brackets matter here: List(6, 0) is six zeros, while List{6, 0} would be the two
    // values 6 and 0.
    EXPECT_EQ(List(walls.end() - 6, walls.end()), List(6, 0));
    EXPECT_EQ(mesh.Indices(RoadMesh::UNUSED), List(6, 0));
}

// cross(b - a, c - a) of every real triangle points the way its vertices face; the start face
// is seen from before the road (its vertex normal, along the road, is kept as it is).
TEST_F(StraightRoadMesh, TrianglesFaceOutOfTheSlab) {
    const auto& v = mesh.Vertices();
    // For the first surface triangle 0, 8, 1 the edges are (0, 0, 0.5) and (6, 0, 0), whose cross
    // product (0, 3, 0) points up like the vertex normals.
    auto facing = [&](const std::vector<std::uint32_t>& list, std::size_t first) {
        return engine::Cross(v[list[first + 1]] - v[list[first]], v[list[first + 2]] - v[list[first]]);
    };
    for (int sub : {RoadMesh::SURFACE, RoadMesh::WALLS}) {
        const auto& list = mesh.Indices(static_cast<std::size_t>(sub));
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vec3 f = facing(list, t);
            // All three corners are vertex 0, so the edges are exactly zero and the comparison
            // needs no tolerance.
            if (f.SqrLength() == 0.0f) continue; // the walls' six zero indices
            const bool startFace = list[t] >= 168;
            const Vec3 expected = startFace ? Vec3(0, 0, -1) : mesh.Normals()[list[t]];
            EXPECT_GT(engine::Dot(f, expected), 0.0f) << "sub-mesh " << sub << " triangle " << t / 3;
        }
    }
}

// The slab spans x -3 to 3, y -5 to 0 and z 0 to 10; extents are half of those sizes.
TEST_F(StraightRoadMesh, BoundsHoldTheSlab) {
    EXPECT_PRED_FORMAT3(VecNear, mesh.GetBounds().center, Vec3(0, -2.5f, 5), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, mesh.GetBounds().extents, Vec3(3, 2.5f, 5), 1e-5f);
}

// On a slope the slab hangs along the tilted normal, not straight down.
TEST(RoadMeshSlope, DepthFollowsTheNormal) {
    std::vector<Vec3> normals;
    const Mesh mesh = RoadMesh::Build({{0, 0, 0}, {0, 1, 1}, {0, 2, 2}}, HALF_WIDTH, THICKNESS, normals);
    const Vec3 n{0, ROOT_HALF, -ROOT_HALF};
    EXPECT_PRED_FORMAT3(VecNear, normals[1], n, 1e-5f);
    // Vertex 8 + 2 is the lower left corner of the middle sample. Going 5 units against the normal
    // moves it from (-3, 1, 1) to about (-3, -2.54, 4.54), forward as well as down.
    EXPECT_PRED_FORMAT3(VecNear, mesh.Vertices()[8 + 2], Vec3(-3, 1, 1) - n * THICKNESS, 1e-5f);
}

// With no segments, the start face follows the sample's eight vertices directly, at 8 to 11. It
// takes its normal from the frame's forward, which is zero for a lone sample.
TEST(RoadMeshEdges, OneSampleHasOnlyTheStartFaceWithZeroNormal) {
    std::vector<Vec3> normals;
    const Mesh mesh = RoadMesh::Build({{1, 2, 3}}, HALF_WIDTH, THICKNESS, normals);
    using List = std::vector<std::uint32_t>;
    ASSERT_EQ(mesh.VertexCount(), 12u);
    EXPECT_EQ(mesh.Indices(RoadMesh::SURFACE), (List{8, 9, 10, 9, 11, 10}));
    EXPECT_EQ(mesh.Indices(RoadMesh::WALLS), List(6, 0));
    EXPECT_EQ(mesh.Indices(RoadMesh::UNUSED), List(6, 0));
    for (std::size_t k = 8; k < 12; ++k) EXPECT_EQ(mesh.Normals()[k], Vec3::Zero()) << k;
    ASSERT_EQ(normals.size(), 1u);
    EXPECT_EQ(normals[0], Vec3::Zero());
}

// Nothing to copy into a start face: an empty mesh, still with three sub-meshes for the
// renderer's three materials.
TEST(RoadMeshEdges, NoSamplesGiveAnEmptyMesh) {
    std::vector<Vec3> normals;
    const Mesh mesh = RoadMesh::Build({}, HALF_WIDTH, THICKNESS, normals);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.SubMeshCount(), 3u);
    // The six zero indices seen with one sample must not appear here, as there is no vertex 0 for
    // them to refer to.
    for (std::size_t s = 0; s < 3; ++s) EXPECT_TRUE(mesh.Indices(s).empty());
    EXPECT_TRUE(normals.empty());
}

} // namespace
