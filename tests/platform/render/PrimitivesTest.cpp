#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/Primitives.h"

using engine::Mesh;
using engine::Primitives;
using engine::Vec3;

namespace {

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size; // of the bounding box
};

class PrimitiveShape : public testing::TestWithParam<ShapeCase> {};

// Whole, sized as asked, unit normals, and every triangle's front (the side Mesh says is the
// front) facing the way its normals point: a wrong winding would vanish under back-face
// culling.
TEST_P(PrimitiveShape, IsWholeSizedAndFacesOutwards) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_EQ(1u, mesh->SubMeshCount());
    const auto& idx = mesh->Indices(0);
    ASSERT_GT(idx.size(), 0u);
    const Vec3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(GetParam().size.x, size.x, 1e-3f);
    EXPECT_NEAR(GetParam().size.y, size.y, 1e-3f);
    EXPECT_NEAR(GetParam().size.z, size.z, 1e-3f);
    for (const Vec3& n : mesh->Normals()) ASSERT_NEAR(1.0f, n.Length(), 1e-4f);
    const auto& p = mesh->Vertices();
    const auto& n = mesh->Normals();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 face = engine::Cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        ASSERT_GT(engine::Dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
        // And outwards from the centre for the convex shapes.
        if (std::string(GetParam().name) == "Torus") continue;
        const Vec3 centroid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
        ASSERT_GE(engine::Dot(face, centroid), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShape,
    testing::Values(
        ShapeCase{"Box",
                  [] {
                      return Primitives::Box({2, 1, 3});
                  },
                  {2, 1, 3}},
        ShapeCase{"Sphere", [] { return Primitives::Sphere(0.5f, 16); }, {1, 1, 1}},
        ShapeCase{"Capsule", [] { return Primitives::Capsule(0.25f, 1.5f, 16); }, {0.5f, 1.5f, 0.5f}},
        ShapeCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
        ShapeCase{"Cone", [] { return Primitives::Cone(0.5f, 1.0f, 12); }, {1, 1, 1}},
        ShapeCase{"Torus", [] { return Primitives::Torus(0.5f, 0.1f, 16, 8); }, {1.2f, 0.2f, 1.2f}},
        ShapeCase{"Plane", [] { return Primitives::Plane(4, 2); }, {4, 0, 2}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(Primitives, BoxTopFaceIsClockwiseSeenFromAbove) {
    // The convention itself, checked on one face without the helper's orientation logic:
    // seen from above (looking down -y), with x right and z up the screen, clockwise.
    const auto box = Primitives::Box();
    const auto& p = box->Vertices();
    const auto& idx = box->Indices(0);
    int topTriangles = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        if (a.y < 0.49f || b.y < 0.49f || c.y < 0.49f) continue;
        ++topTriangles;
        // Signed area in the (x, z) plane: negative is clockwise.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        EXPECT_LT(area, 0.0f);
    }
    EXPECT_EQ(2, topTriangles);
}

} // namespace
