// Pictures of models drawn on the CPU: framed on the model, lit from the sun's side, on a
// transparent ground, with the outline and what is hidden left out.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelSnapshot.h"
#include "platform/render/Primitives.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b, a;
};

class ModelSnapshotTest : public testing_support::EngineFixture {
protected:
    GameObject* AddPart(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh, Rgba color, Vec3 at,
                        Vec3 scale = Vec3::One()) {
        GameObject* part = GameObject::Create(name, parent);
        part->GetTransform().SetLocalPosition(at);
        part->GetTransform().SetLocalScale(scale);
        part->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        part->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(color));
        return part;
    }
    static Pixel At(const std::vector<uint8_t>& rgba, const SnapshotView& v, float fx, float fy) {
        const int x = int(fx * float(v.width - 1)), y = int(fy * float(v.height - 1));
        const uint8_t* p = &rgba[(size_t(y) * size_t(v.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ModelSnapshotTest, AModelFillsThePictureButForTheMarginOnAClearGround) {
    auto model = GameObject::CreateTemplate("Model");
    // A tall red box: twice as high as wide, off the origin (framing follows the model).
    AddPart(model.get(), "Box", Primitives::Box({1, 2, 1}), {1, 0, 0, 1}, {3, 5, 0});
    SnapshotView view;
    view.width = 64;
    view.height = 64;
    view.margin = 0.1f;
    const std::vector<uint8_t> rgba = ModelSnapshot::Render(*model, view);
    ASSERT_EQ(rgba.size(), 64u * 64u * 4u);

    const Pixel centre = At(rgba, view, 0.5f, 0.5f);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    // The height fills 80 % of the picture; the width half of that, centred.
    EXPECT_EQ(At(rgba, view, 0.5f, 0.12f).a, 255);
    EXPECT_EQ(At(rgba, view, 0.5f, 0.88f).a, 255);
    EXPECT_EQ(At(rgba, view, 0.5f, 0.05f).a, 0);
    EXPECT_EQ(At(rgba, view, 0.33f, 0.5f).a, 255);
    EXPECT_EQ(At(rgba, view, 0.25f, 0.5f).a, 0);
    EXPECT_EQ(At(rgba, view, 0.0f, 0.0f).a, 0);
}

TEST_F(ModelSnapshotTest, TheSideTowardsTheSunIsBrighterAndEdgesAreSmooth) {
    auto model = GameObject::CreateTemplate("Model");
    AddPart(model.get(), "Ball", Primitives::Sphere(0.5f, 32), {1, 1, 1, 1}, Vec3::Zero());
    SnapshotView view;
    view.width = 96;
    view.height = 96;
    view.towardsLight = {-1.0f, 0.0f, 0.3f}; // from the left
    const std::vector<uint8_t> rgba = ModelSnapshot::Render(*model, view);
    EXPECT_GT(At(rgba, view, 0.25f, 0.5f).r, At(rgba, view, 0.75f, 0.5f).r + 40);
    // Supersampling leaves part-covered pixels along the rim.
    int partial = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) partial += rgba[i] > 0 && rgba[i] < 255;
    EXPECT_GT(partial, 20);
}

TEST_F(ModelSnapshotTest, HiddenPartsAreLeftOutAndTheNearestSurfaceWins) {
    auto model = GameObject::CreateTemplate("Model");
    AddPart(model.get(), "Back", Primitives::Box({2, 2, 0.2f}), {0, 0, 1, 1}, {0, 0, -1});
    // The green one stands nearer the viewer (+z) and covers the middle.
    AddPart(model.get(), "Front", Primitives::Box({1, 1, 0.2f}), {0, 1, 0, 1}, {0, 0, 1});
    GameObject* hidden =
        AddPart(model.get(), "Hidden", Primitives::Box({4, 4, 0.2f}), {1, 0, 0, 1}, {0, 0, 2});
    hidden->SetActive(false);
    SnapshotView view;
    view.width = 48;
    view.height = 48;
    view.margin = 0.0f;
    const std::vector<uint8_t> rgba = ModelSnapshot::Render(*model, view);
    const Pixel middle = At(rgba, view, 0.5f, 0.5f);
    EXPECT_GT(middle.g, 100);
    EXPECT_EQ(middle.r, 0);
    const Pixel rim = At(rgba, view, 0.1f, 0.5f);
    EXPECT_GT(rim.b, 100);
    EXPECT_EQ(rim.g, 0);
}

TEST_F(ModelSnapshotTest, TheOutlineRingsTheModelInItsColour) {
    auto model = GameObject::CreateTemplate("Model");
    AddPart(model.get(), "Box", Primitives::Box(), {1, 1, 1, 1}, Vec3::Zero());
    SnapshotView view;
    view.width = 64;
    view.height = 64;
    view.margin = 0.2f;
    view.outlineWidth = 3.0f;
    view.outlineColor = {0, 0, 0, 1};
    const std::vector<uint8_t> rgba = ModelSnapshot::Render(*model, view);
    // The box covers 0.2 .. 0.8; just outside it the band is dark and opaque, far out clear.
    const Pixel band = At(rgba, view, 0.5f, 0.2f - 1.5f / 63.0f);
    EXPECT_EQ(band.a, 255);
    EXPECT_LT(band.r, 30);
    EXPECT_EQ(At(rgba, view, 0.5f, 0.05f).a, 0);
    EXPECT_GT(At(rgba, view, 0.5f, 0.5f).r, 100);
}

TEST_F(ModelSnapshotTest, APictureDrawnBandByBandIsThePictureDrawnWhole) {
    auto model = GameObject::CreateTemplate("Model");
    AddPart(model.get(), "Ball", Primitives::Sphere(0.6f, 24), {1, 0.8f, 0.2f, 1}, {0, 0.3f, 0});
    AddPart(model.get(), "Box", Primitives::Box({1.4f, 0.5f, 0.8f}), {0.2f, 0.4f, 1, 1}, {0.2f, -0.4f, 0.3f});
    // See-through, in front: its blend over whatever a band holds beneath it must match.
    AddPart(model.get(), "Glass", Primitives::Box({1.8f, 0.3f, 0.1f}), {1, 1, 1, 0.4f}, {0, 0, 1});
    SnapshotView view;
    view.width = 37; // bands that do not divide the height, a last band of a few rows
    view.height = 41;
    view.yaw = 30.0f;
    view.pitch = 12.0f;
    view.outlineWidth = 2.0f;
    const ModelSnapshot snapshot = ModelSnapshot::Capture(*model, view);
    const std::vector<uint8_t> whole = snapshot.Draw(view.height);
    ASSERT_EQ(whole.size(), 37u * 41u * 4u);
    int opaque = 0;
    for (size_t i = 3; i < whole.size(); i += 4) opaque += whole[i] == 255;
    ASSERT_GT(opaque, 200) << "the model shows";
    for (const int rows : {1, 2, 7, 16, 40}) EXPECT_EQ(snapshot.Draw(rows), whole) << rows << " rows a band";
}

TEST_F(ModelSnapshotTest, NothingToDrawGivesAClearPicture) {
    auto model = GameObject::CreateTemplate("Empty");
    SnapshotView view;
    view.width = 8;
    view.height = 4;
    const std::vector<uint8_t> rgba = ModelSnapshot::Render(*model, view);
    ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
    for (uint8_t byte : rgba) EXPECT_EQ(byte, 0);
}

} // namespace
