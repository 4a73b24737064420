/*
 * Checks the mesh's data, its version counter and its validity check. The setters take data that
 * does not fit together and leave it to IsValid to report, whereas AddBlendShape refuses a bad
 * shape at once and returns false. The parameterised suites start from the same valid quad and
 * apply one case to it, then compare the version or the validity. The plain tests cover bounds,
 * submeshes, blend shape lookup and clearing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Mesh.h"

using engine::Bounds;
using engine::Mesh;
using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

namespace {

using Indices = std::vector<std::uint32_t>;

// A unit quad in the xz plane, two triangles, one blend shape raising it.
Mesh Quad() {
    // Valid as returned, which the tests below rely on: four vertices with as many normals, uvs
    // and blend shape deltas.
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    mesh.SetNormals(std::vector<Vec3>(4, Vec3::Up()));
    mesh.SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles are wound so that the cross product of their edges points up, like the
    // normals: for 0, 2, 1 it is (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    mesh.SetSubMeshes({{0, 2, 1, 1, 2, 3}});
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(mesh.AddBlendShape("Fat", std::vector<Vec3>(4, Vec3::Up())));
    // Has to follow SetVertices, since the bounds are worked out from the vertices present at the
    // call.
    mesh.RecalculateBounds();
    return mesh;
}

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores.
struct ChangeCase {
    const char* name;
    std::function<void(Mesh&)> change;
};

class MeshVersion : public testing::TestWithParam<ChangeCase> {};

// Every change a renderer would have to upload moves the version on.
TEST_P(MeshVersion, EveryChangeBumpsTheVersion) {
    Mesh mesh = Quad();
    const std::uint64_t before = mesh.Version();
    GetParam().change(mesh);
    // Only growth is required, so a change may move the version by more than one.
    EXPECT_GT(mesh.Version(), before);
}

// The bounds case works out the same bounds again and must still count: the version follows the
// calls, not whether the values differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshVersion,
    testing::Values(ChangeCase{"Vertices",
                               [](Mesh& m) {
                                   // A single vertex no longer fits the quad's other data, which
                                   // does not matter here as only the version is read.
                                   m.SetVertices({{0, 0, 0}});
                               }},
                    ChangeCase{"Normals", [](Mesh& m) { m.SetNormals({}); }},
                    ChangeCase{"Uv", [](Mesh& m) { m.SetUv({}); }},
                    ChangeCase{"Colors", [](Mesh& m) { m.SetColors(std::vector<Rgba>(4, Rgba::White())); }},
                    ChangeCase{"SubMeshes", [](Mesh& m) { m.SetSubMeshes({}); }},
                    ChangeCase{"OneSubMesh",
                               [](Mesh& m) {
                                   m.SetIndices(0, {0, 1, 2});
                               }},
                    ChangeCase{"Bounds", [](Mesh& m) { m.RecalculateBounds(); }},
                    ChangeCase{"AddBlendShape",
                               [](Mesh& m) { m.AddBlendShape("Thin", std::vector<Vec3>(4)); }},
                    ChangeCase{"ClearBlendShapes", [](Mesh& m) { m.ClearBlendShapes(); }},
                    ChangeCase{"Clear", [](Mesh& m) { m.Clear(); }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(Mesh, RecalculateBoundsFitsTheVertices) {
    Mesh mesh;
    mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
    mesh.RecalculateBounds();
    // Bounds are given as centre and half size. In x, -1 to 3 gives centre 1 and half size 2; in
    // z, 0 to 5 gives 2.5 and 2.5.
    EXPECT_EQ(mesh.GetBounds(), Bounds({1, 0, 2.5f}, {2, 2, 2.5f}));

    // Without vertices the bounds go back to the default and do not keep the old box.
    mesh.SetVertices({});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds(), Bounds());
}

TEST(Mesh, SubMeshesByIndex) {
    Mesh mesh;
    EXPECT_TRUE(mesh.Indices(0).empty());
    // Setting submesh 2 of an empty mesh creates 0 and 1 as empty ones, hence the count of three.
    // Reading past the end gives an empty list.
    mesh.SetIndices(2, {0, 1, 2});
    ASSERT_EQ(mesh.SubMeshCount(), 3u);
    EXPECT_TRUE(mesh.Indices(0).empty());
    EXPECT_EQ(mesh.Indices(2), (Indices{0, 1, 2}));
    EXPECT_TRUE(mesh.Indices(7).empty());
}

TEST(Mesh, BlendShapesAreFoundByName) {
    Mesh mesh = Quad();
    // Indices follow the order of adding, so Fat from the quad is 0 and this one is 1. Normal
    // deltas are optional: Fat has none and its list stays empty.
    ASSERT_TRUE(mesh.AddBlendShape("Thin", std::vector<Vec3>(4, Vec3::Down()), std::vector<Vec3>(4)));
    EXPECT_EQ(mesh.BlendShapeCount(), 2);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Fat"), 0);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Thin"), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("Tall"), -1);
    EXPECT_EQ(mesh.GetBlendShape(1).deltaVertices[3], Vec3::Down());
    EXPECT_EQ(mesh.GetBlendShape(1).deltaNormals.size(), 4u);
    EXPECT_TRUE(mesh.GetBlendShape(0).deltaNormals.empty());
}

// The first name labels the test; shapeName is the one handed to the mesh.
struct RefusedShape {
    const char* name;
    const char* shapeName;
    std::vector<Vec3> deltaVertices;
    std::vector<Vec3> deltaNormals;
};

class MeshBlendShapeRefused : public testing::TestWithParam<RefusedShape> {};

// A refused shape leaves the mesh as it was, version included.
TEST_P(MeshBlendShapeRefused, LeavesTheMeshUnchanged) {
    const RefusedShape& c = GetParam();
    Mesh mesh = Quad();
    const std::uint64_t before = mesh.Version();
    EXPECT_FALSE(mesh.AddBlendShape(c.shapeName, c.deltaVertices, c.deltaNormals));
    EXPECT_EQ(mesh.BlendShapeCount(), 1);
    EXPECT_EQ(mesh.Version(), before);
}

// A shape needs a name not yet in use and exactly one delta per vertex, here four. Normal deltas
// may be left out, but if given they need the same count, so two are refused.
INSTANTIATE_TEST_SUITE_P(Cases, MeshBlendShapeRefused,
                         testing::Values(RefusedShape{"NameTaken", "Fat", std::vector<Vec3>(4), {}},
                                         RefusedShape{"TooFewDeltas", "Thin", std::vector<Vec3>(3), {}},
                                         RefusedShape{"TooManyDeltas", "Thin", std::vector<Vec3>(5), {}},
                                         RefusedShape{"NormalDeltasIncomplete", "Thin", std::vector<Vec3>(4),
                                                      std::vector<Vec3>(2)}),
                         [](const testing::TestParamInfo<RefusedShape>& info) { return info.param.name; });

struct BrokenCase {
    const char* name;
    std::function<void(Mesh&)> breakIt;
};

class MeshValidity : public testing::TestWithParam<BrokenCase> {};

TEST_P(MeshValidity, CatchesInconsistentData) {
    Mesh mesh = Quad();
    // Fatal, so that a quad that is already invalid cannot make a case pass.
    ASSERT_TRUE(mesh.IsValid());
    GetParam().breakIt(mesh);
    EXPECT_FALSE(mesh.IsValid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshValidity,
    testing::Values(BrokenCase{"NormalsShort", [](Mesh& m) { m.SetNormals({Vec3::Up()}); }},
                    BrokenCase{"UvLong", [](Mesh& m) { m.SetUv(std::vector<Vec2>(5)); }},
                    BrokenCase{"ColorsShort", [](Mesh& m) { m.SetColors({Rgba::White()}); }},
                    BrokenCase{"IndexPastLastVertex",
                               [](Mesh& m) {
                                   // With four vertices the last valid index is 3. The bad index
                                   // sits in a second submesh, so checking the first alone would
                                   // miss it.
                                   m.SetIndices(1, {0, 1, 4});
                               }},
                    BrokenCase{"PartTriangle",
                               [](Mesh& m) {
                                   // Each index is in range; the fault is that four is not a
                                   // multiple of three.
                                   m.SetIndices(0, {0, 1, 2, 3});
                               }},
                    // The blend shape still has four deltas for what are now three vertices.
                    BrokenCase{"StaleBlendShape",
                               [](Mesh& m) {
                                   // Normals and uvs are emptied and the indices kept below three,
                                   // so the blend shape is the one thing left that does not fit.
                                   m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
                                   m.SetNormals({});
                                   m.SetUv({});
                                   m.SetSubMeshes({{0, 1, 2}});
                               }}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(Mesh, ClearKeepsOnlyTheName) {
    Mesh mesh = Quad();
    mesh.name = "road";
    mesh.Clear();
    EXPECT_EQ(mesh.name, "road");
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.SubMeshCount(), 0u);
    EXPECT_EQ(mesh.BlendShapeCount(), 0);
    EXPECT_EQ(mesh.GetBounds(), Bounds());
    // A mesh with nothing in it counts as valid.
    EXPECT_TRUE(mesh.IsValid());
}

} // namespace
