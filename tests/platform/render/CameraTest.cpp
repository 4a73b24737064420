#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

class CameraTest : public testing_support::EngineFixture {
protected:
    Camera* MakeCamera(const char* name, Vec3 position, Quat rotation) {
        GameObject* go = Make(name);
        go->GetTransform().SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 expected, Vec3 actual, float tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST_F(CameraTest, PointAheadLandsWherePerspectiveSaysWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera("cam", Vec3::Zero(), Quat::Identity());
    cam->fieldOfView = 90.0f; // half-height at distance d is d
    const float aspect = 540.0f / 960.0f;

    ExpectNear({270, 480, 10}, cam->WorldToScreenPoint({0, 0, 10}), 1e-3f);
    // Half the half-height up and to the right of the centre, 10 m ahead.
    ExpectNear({270 + 270 * 0.5f, 480 + 480 * 0.5f, 10}, cam->WorldToScreenPoint({5 * aspect, 5, 10}), 1e-2f);
    // Below and left of the centre reads below and left on the screen (y grows upwards).
    const Vec3 low = cam->WorldToScreenPoint({-1, -1, 4});
    EXPECT_LT(low.x, 270);
    EXPECT_LT(low.y, 480);
}

// A draw offset (a shake) moves the picture the draw pass makes, in the camera's own axes, and
// nothing that maps between the screen and the world.
TEST_F(CameraTest, ADrawOffsetMovesThePictureOnly) {
    Camera* cam = MakeCamera("cam", {0, 5, -5}, Quat::Euler(0, 90, 0)); // looking along +x
    const Vec3 ahead{10, 5, -5};
    const Vec3 screen = cam->WorldToScreenPoint(ahead);
    cam->drawOffset = {0.2f, 0.1f, 0.0f}; // right and up of a camera looking along +x
    ExpectNear(screen, cam->WorldToScreenPoint(ahead), 1e-4f);
    ExpectNear(cam->ViewMatrix().MultiplyPoint3x4(ahead), Vec3{0, 0, 10}, 1e-4f);
    // Drawn from 0.2 m further right (world -z) and 0.1 m higher, the point ahead sits left
    // of and below the picture's centre.
    ExpectNear(cam->DrawViewMatrix().MultiplyPoint3x4(ahead), Vec3{-0.2f, -0.1f, 10}, 1e-4f);
}

// Round trips through the screen at the depth the forward mapping gave, for a camera placed
// like the chase camera and for an orthographic interface camera.
TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    Camera* chase = MakeCamera("chase", {1.5f, 6, -8}, Quat::Euler(30, 10, 0));
    chase->fieldOfView = 50.0f;
    Camera* ui = MakeCamera("ui", {0, 0, -10}, Quat::Identity());
    ui->orthographic = true;
    ui->orthographicSize = 4.0f;
    const std::vector<Vec3> points = {{0, 0, 0}, {2, 0.5f, 25}, {-2.8f, 1, 40}, {0.1f, -0.3f, 3}};
    for (Camera* cam : {chase, ui}) {
        for (Vec3 p : points) {
            const Vec3 screen = cam->WorldToScreenPoint(p);
            EXPECT_GT(screen.z, 0.0f);
            ExpectNear(p, cam->ScreenToWorldPoint(screen), 1e-3f);
        }
    }
}

// What the steering does: the world point under a pixel at 5.5 m in front of the camera.
TEST_F(CameraTest, ScreenPointAtDepthLiesOnThePlaneAtThatDistance) {
    Camera* cam = MakeCamera("cam", {0, 4, -6}, Quat::Euler(30, 0, 0));
    const Vec3 w = cam->ScreenToWorldPoint({400, 300, 5.5f});
    const Vec3 toPoint = w - cam->GetTransform().Position();
    EXPECT_NEAR(5.5f, engine::Dot(toPoint, cam->GetTransform().Forward()), 1e-4f);
    EXPECT_GT(engine::Dot(toPoint, cam->GetTransform().Right()), 0.0f); // right of the centre pixel
    ExpectNear({400, 300, 5.5f}, cam->WorldToScreenPoint(w), 1e-2f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = MakeCamera("cam", {0, 0, 0}, Quat::Euler(0, 90, 0)); // looking along +x
    EXPECT_LT(cam->WorldToScreenPoint({-5, 0, 0}).z, 0.0f);
    EXPECT_NEAR(5.0f, cam->WorldToScreenPoint({5, 0, 0}).z, 1e-4f);
    // A point in the camera's own plane stays finite.
    const Vec3 side = cam->WorldToScreenPoint({0, 0, 1});
    EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
}

TEST_F(CameraTest, RectPlacesTheViewportOnItsPartOfTheScreen) {
    Camera* cam = MakeCamera("cam", Vec3::Zero(), Quat::Identity());
    cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(270.0f, cam->PixelWidth());
    EXPECT_FLOAT_EQ(480.0f, cam->PixelHeight());
    ExpectNear({270 + 135, 240 + 240, 7}, cam->WorldToScreenPoint({0, 0, 7}), 1e-3f);
    backend->SetScreenSize(1080, 1920); // a resized window moves it along
    ExpectNear({540 + 270, 480 + 480, 7}, cam->WorldToScreenPoint({0, 0, 7}), 1e-3f);
}

TEST_F(CameraTest, MainIsTheLiveCameraMarkedMain) {
    Camera* other = MakeCamera("other", Vec3::Zero(), Quat::Identity());
    EXPECT_EQ(nullptr, Camera::Main());
    Camera* main = MakeCamera("main", Vec3::Zero(), Quat::Identity());
    main->isMain = true;
    EXPECT_EQ(main, Camera::Main());
    main->SetEnabled(false);
    EXPECT_EQ(nullptr, Camera::Main());
    main->SetEnabled(true);
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(nullptr, Camera::Main());
    other->isMain = true;
    EXPECT_EQ(other, Camera::Main());
}

TEST_F(CameraTest, AllCamerasComeInDepthOrderAndSkipHiddenOnes) {
    Camera* a = MakeCamera("a", Vec3::Zero(), Quat::Identity());
    Camera* b = MakeCamera("b", Vec3::Zero(), Quat::Identity());
    Camera* c = MakeCamera("c", Vec3::Zero(), Quat::Identity());
    a->depth = 5;
    b->depth = -1;
    c->depth = 5;
    std::vector<Camera*> all;
    Camera::AllCameras(all);
    EXPECT_EQ((std::vector<Camera*>{b, a, c}), all);
    b->GetGameObject()->SetActive(false);
    Camera::AllCameras(all);
    EXPECT_EQ((std::vector<Camera*>{a, c}), all);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera("cam", Vec3::Zero(), Quat::Identity());
    EXPECT_TRUE(cam->DrawsLayer(0));
    EXPECT_TRUE(cam->DrawsLayer(31));
    cam->cullingMask = 1u << 5; // the interface layer only
    EXPECT_TRUE(cam->DrawsLayer(5));
    EXPECT_FALSE(cam->DrawsLayer(0));
    EXPECT_FALSE(cam->DrawsLayer(10));
    EXPECT_FALSE(cam->DrawsLayer(-1));
    EXPECT_FALSE(cam->DrawsLayer(32));
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToViewport) {
    Camera* cam = MakeCamera("cam", {3, 2, -4}, Quat::Euler(20, -15, 0));
    const engine::Mat4 clip = cam->ProjectionMatrix() * cam->ViewMatrix();
    const Vec3 p{1, 0.5f, 12};
    const Vec3 ndc = clip.MultiplyPoint(p);
    const Vec3 viewport = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(viewport.x, ndc.x * 0.5f + 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, ndc.y * 0.5f + 0.5f, 1e-4f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

// A lens fitted to the width of a 9:16 screen: a taller screen sees as far to the sides and
// more above and below, a wider one keeps the vertical field and sees more to the sides. The
// drawn picture (the projection) and the point mapping agree on every shape.
TEST_F(CameraTest, ALensFittedToAWidthKeepsThatWidthOnNarrowerScreensOnly) {
    Camera* cam = MakeCamera("cam", Vec3::Zero(), Quat::Identity());
    cam->fieldOfView = 90.0f; // half-height at distance d is d on the fitted shape
    cam->fitWidthBelowAspect = 9.0f / 16.0f;
    // 10 m ahead: the right edge and the top edge of the view on a 9:16 screen.
    const Vec3 right{10.0f * 9.0f / 16.0f, 0, 10};
    const Vec3 top{0, 10, 10};
    const struct {
        int width, height;
        Vec3 rightOnScreen, topOnScreen;
    } shapes[] = {
        // The fitted shape itself: the plain lens.
        {540, 960, {540, 480, 10}, {270, 960, 10}},
        // 9:21: the same width; the 9:16 top edge now lies 960/1260 of the way up the half.
        {540, 1260, {540, 630, 10}, {270, 630 + 630 * 960.0f / 1260.0f, 10}},
        // 3:5: wider; the vertical field stays, so the top edge stays and the sides reach out.
        {576, 960, {288 + 288 * (540.0f / 960.0f) / (576.0f / 960.0f), 480, 10}, {288, 960, 10}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        backend->SetScreenSize(shape.width, shape.height);
        ExpectNear(shape.rightOnScreen, cam->WorldToScreenPoint(right), 1e-2f);
        ExpectNear(shape.topOnScreen, cam->WorldToScreenPoint(top), 1e-2f);
        const Vec3 ndc = (cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint(top);
        EXPECT_NEAR(cam->WorldToViewportPoint(top).y, ndc.y * 0.5f + 0.5f, 1e-4f);
    }
    // Without the fit the tall screen keeps the vertical field and loses the sides.
    cam->fitWidthBelowAspect = 0.0f;
    backend->SetScreenSize(540, 1260);
    EXPECT_NEAR(cam->WorldToScreenPoint(top).y, 1260.0f, 1e-2f);
    EXPECT_NEAR(cam->DrawnFieldOfView(), 90.0f, 1e-4f);
}

} // namespace
