/*
 * Checks how a skinned mesh renderer bends its mesh by weighted blend shapes, on a triangle small
 * enough to work out by hand. Weights are percentages: each shape's offsets are scaled by weight /
 * 100 and added to the mesh's own vertices. The weights belong to the renderer while the mesh is
 * shared, so the deformed arrays and their version must follow changes to either.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Vec3;

namespace {

// A triangle that one shape moves up by 1 and another moves right by 2.
std::shared_ptr<Mesh> ShapedTriangle() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    m->SetNormals({Vec3::Up(), Vec3::Up(), Vec3::Up()});
    // This order makes the front face up, in line with the normals.
    m->SetSubMeshes({{0, 2, 1}});
    m->AddBlendShape("Fat", std::vector<Vec3>(3, Vec3::Up()));
    // The second list holds normal offsets. "Fat" has none, so only this shape bends the normals.
    m->AddBlendShape("Wide", std::vector<Vec3>(3, Vec3::Right() * 2.0f),
                     std::vector<Vec3>(3, Vec3::Right() * 2.0f));
    return m;
}

class SkinnedMeshRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        skin = Make("body")->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = ShapedTriangle();
    }
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightsMoveTheVerticesInProportion) {
    EXPECT_EQ(&skin->sharedMesh->Vertices(), &skin->DeformedVertices()); // nothing set: the mesh itself
    skin->SetBlendShapeWeight(0, 50.0f);
    skin->SetBlendShapeWeight(1, 25.0f);
    const auto& v = skin->DeformedVertices();
    // From (1, 0, 0): 50 % of 1 up gives y = 0.5, and 25 % of 2 right adds 0.5 to x.
    EXPECT_EQ(Vec3(1.5f, 0.5f, 0), v[1]);
    EXPECT_EQ(Vec3(0.5f, 0.5f, 1), v[2]);
    // Normals bend with the shapes that carry normal offsets, and stay unit.
    const Vec3 n = skin->DeformedNormals()[0];
    EXPECT_NEAR(1.0f, n.Length(), 1e-5f);
    // The up normal plus 25 % of (2, 0, 0) is (0.5, 1, 0), which comes to x of about 0.45 once
    // made unit length.
    EXPECT_GT(n.x, 0.0f);
    // An overshooting tween goes past the full shape.
    skin->SetBlendShapeWeight(1, 0.0f);
    skin->SetBlendShapeWeight(0, 110.0f);
    EXPECT_NEAR(1.1f, skin->DeformedVertices()[0].y, 1e-5f);
    EXPECT_EQ(skin->sharedMesh->Vertices()[0].x, skin->DeformedVertices()[0].x);
}

TEST_F(SkinnedMeshRendererTest, WeightsOfMissingShapesAreIgnored) {
    // The mesh has shapes 0 and 1, so 2 is the first index past the end.
    skin->SetBlendShapeWeight(2, 100.0f);
    skin->SetBlendShapeWeight(-1, 100.0f);
    EXPECT_EQ(0.0f, skin->GetBlendShapeWeight(2));
    EXPECT_EQ(0.0f, skin->GetBlendShapeWeight(-1));
    EXPECT_EQ(Vec3(0, 0, 0), skin->DeformedVertices()[0]);
}

TEST_F(SkinnedMeshRendererTest, DeformVersionMovesOnlyOnChange) {
    const auto v0 = skin->DeformVersion();
    EXPECT_EQ(v0, skin->DeformVersion());
    skin->SetBlendShapeWeight(0, 10.0f);
    const auto v1 = skin->DeformVersion();
    // Only growth is checked, not the size of the step.
    EXPECT_GT(v1, v0);
    skin->SetBlendShapeWeight(0, 10.0f); // same value
    EXPECT_EQ(v1, skin->DeformVersion());
    skin->sharedMesh->SetVertices({{0, 1, 0}, {1, 1, 0}, {0, 1, 1}}); // the mesh itself changed
    EXPECT_GT(skin->DeformVersion(), v1);
    // The new height of 1 plus 10 % of the upward shape: the weight and the shapes outlast the
    // change of vertices.
    EXPECT_NEAR(1.1f, skin->DeformedVertices()[0].y, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, CopyKeepsMeshAndWeights) {
    skin->SetBlendShapeWeight(0, 40.0f);
    auto* copy = engine::Instantiate(*skin);
    // The same mesh object, not an equal one; the weights are checked separately below.
    EXPECT_EQ(skin->sharedMesh, copy->sharedMesh);
    EXPECT_EQ(40.0f, copy->GetBlendShapeWeight(0));
    EXPECT_NEAR(0.4f, copy->DeformedVertices()[0].y, 1e-5f);
}

} // namespace
