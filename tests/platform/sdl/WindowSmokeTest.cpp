// Windowed tests of the real backend: they draw into an SDL window (under a private Xvfb
// when no display is set) and read the frame back. Suites are named Window* so that CI can
// pick them out.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

class WindowSmoke : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = std::make_unique<VirtualDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display->Ready()) GTEST_SKIP() << "no display: " << display->Reason();
        log = std::make_unique<LogCapture>(LogCapture::Stderr::Mute);
        SdlBackendOptions options;
        options.vsync = false;
        options.msaaSamples = Samples();
        options.farMeshes = FarMeshes();
        options.audio = false;
        std::string error;
        auto b = SdlBackend::Create(options, error);
        if (!b) GTEST_SKIP() << "no OpenGL 3.3 window on this display: " << error;
        backend = b.get();
        engine = std::make_unique<Engine>(std::move(b));
        engine->SetFixedStep(0.02f);
        SceneManager::CreateScene("Window");
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Rgba(0, 0, 0.2f, 1);
    }

    void TearDown() override {
        engine.reset();
        log.reset();
    }

    // Multisampling of the window: none, so that sampled pixels have exact colours.
    virtual int Samples() const { return 0; }
    // Far meshes drawn beyond their distance (off for comparing pictures).
    virtual bool FarMeshes() const { return true; }

    // An unlit box, so its pixels show the material colour exactly.
    MeshRenderer* Box(const char* name, Vec3 position, Rgba color, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<MeshFilter>()->sharedMesh = mesh ? mesh : Primitives::Box();
        auto* r = go->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>(color);
        m->unlit = true;
        r->SetSharedMaterial(m);
        return r;
    }

    // An unlit box at the origin that draws a coarse ball instead beyond 6 m.
    MeshFilter* FarBox() {
        auto* filter = Box("far", {0, 0, 0}, Rgba(1, 1, 1, 1))->GetGameObject()->GetComponent<MeshFilter>();
        filter->farMesh = Primitives::Sphere(0.5f, 8);
        filter->farDistance = 6.0f;
        return filter;
    }

    // Steps a frame, then reads what is on the screen. With BABYRUN_WINDOW_SHOTS set to a
    // folder, the frame is also saved there for a look.
    void Frame() {
        engine->RunFrames(1);
        ASSERT_TRUE(backend->CaptureFrame(pixels, width, height));
        if (const char* dir = std::getenv("BABYRUN_WINDOW_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            SdlBackend::WritePng(std::filesystem::path(dir) / (std::string(info->name()) + ".png"), pixels,
                                 width, height);
        }
    }

    // The pixel where a world point lands.
    Pixel At(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return PixelAt(int(s.x), int(s.y));
    }
    // Pixel at screen coordinates (origin bottom-left).
    Pixel PixelAt(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Pixels brighter than `level` on every channel inside a screen rectangle.
    int BrightPixels(int x0, int y0, int x1, int y1, int level = 200) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const Pixel p = PixelAt(x, y);
                n += p.r > level && p.g > level && p.b > level;
            }
        return n;
    }

    // Draws a red box with slanted edges on the background and counts the pixels of a row
    // across it that are neither colour: blends, where an edge was smoothed.
    int SlantedBoxBlends() {
        Box("slanted", {0, 0, 0}, Rgba(1, 0, 0, 1), Primitives::Box({3, 3, 1}))
            ->GetTransform()
            .SetRotation(Quat::Euler(0, 0, 30));
        Frame();
        const int y = int(camera->WorldToScreenPoint({0, 0.5f, -0.5f}).y);
        int blends = 0;
        for (int x = 0; x < width; ++x) {
            const Pixel p = PixelAt(x, y);
            const bool red = p.r == 255 && p.g == 0 && p.b == 0;
            const bool background = p.r == 0 && p.g == 0 && p.b == 51;
            blends += !red && !background;
        }
        return blends;
    }

    static void ExpectColor(Pixel expected, Pixel actual, int tolerance = 3) {
        EXPECT_NEAR(expected.r, actual.r, tolerance);
        EXPECT_NEAR(expected.g, actual.g, tolerance);
        EXPECT_NEAR(expected.b, actual.b, tolerance);
    }

    static std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<LogCapture> log;
    SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

std::unique_ptr<VirtualDisplay> WindowSmoke::display;

TEST_F(WindowSmoke, BoxShowsInItsColourWhereTheCameraPutsIt) {
    Box("red", {1, 1, 0}, Rgba(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(540, width);
    EXPECT_EQ(960, height);
    ExpectColor({255, 0, 0}, At({1, 1, -0.5f}));       // the box's front face
    ExpectColor({255, 0, 0}, At({1.4f, 0.6f, -0.5f})); // near its corner
    ExpectColor({0, 0, 51}, At({-1, -1, 0}));          // the background elsewhere
    ExpectColor({0, 0, 51}, At({1, 2, -0.5f}));        // just above it
}

TEST_F(WindowSmoke, LitBoxIsShadedAndFacesAwayFromTheSunAreDarker) {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    auto* r = Box("lit", {0, 0, 0}, Rgba(0.2f, 0.8f, 0.2f, 1));
    r->GetMaterial()->unlit = false;
    r->GetTransform().SetRotation(Quat::Euler(0, 35, 0)); // two side faces in view
    camera->GetTransform().SetPositionAndRotation({0, 3, -6}, Quat::Euler(25, 0, 0));
    Frame();
    const Pixel top = At({0, 0.5f, 0});
    EXPECT_GT(top.g, top.r + 60); // green, lit
    // Turned by 35 degrees, the box shows its -z face on the left and its +x face on the right.
    const Pixel left = At(r->GetTransform().TransformPoint({-0.2f, 0, -0.5f}));
    const Pixel right = At(r->GetTransform().TransformPoint({0.5f, 0, -0.2f}));
    EXPECT_GT(left.g, 20);
    EXPECT_GT(right.g, 20);
    EXPECT_NE(left.g, right.g); // the two faces take the light differently
}

TEST_F(WindowSmoke, CullingMaskLeavesOutOtherLayers) {
    MeshRenderer* ui = Box("interface model", {0, 0, 0}, Rgba(0, 1, 0, 1));
    ui->GetGameObject()->SetLayer(5);
    camera->cullingMask = ~(1u << 5);
    Frame();
    ExpectColor({0, 0, 51}, At({0, 0, -0.5f}));
    camera->cullingMask = 1u << 5;
    Frame();
    ExpectColor({0, 255, 0}, At({0, 0, -0.5f}));
}

TEST_F(WindowSmoke, TransparentBoxBlendsOverWhatIsBehind) {
    Box("back", {0, 0, 3}, Rgba(1, 0, 0, 1));
    Box("glass", {0, 0, 0}, Rgba(0, 0, 1, 0.5f));
    Frame();
    const Pixel p = At({0, 0, -0.5f});
    EXPECT_NEAR(128, p.r, 3);
    EXPECT_NEAR(128, p.b, 3);
}

TEST_F(WindowSmoke, FogFadesDistantObjectsIntoTheFogColour) {
    RenderSettings& s = RenderSettings::Get();
    s.fog = true;
    s.fogColor = Rgba(1, 1, 1, 1);
    s.fogStartDistance = 20;
    s.fogEndDistance = 40;
    Box("near", {-1, 0, 0}, Rgba(1, 0, 0, 1));                                   // 9.5 m: clear
    Box("middle", {0, 0, 20}, Rgba(1, 0, 0, 1), Primitives::Box({2, 2, 0.01f})); // 30 m: half
    Box("far", {4, 0, 60}, Rgba(1, 0, 0, 1), Primitives::Box({4, 4, 4}));        // beyond the end
    Frame();
    ExpectColor({255, 0, 0}, At({-1, 0, -0.5f}));
    ExpectColor({255, 128, 128}, At({0, 0, 20}), 4);
    ExpectColor({255, 255, 255}, At({4, 0, 58}));
}

TEST_F(WindowSmoke, SkyFadesFromHorizonToTop) {
    RenderSettings& s = RenderSettings::Get();
    s.skyHorizonColor = Rgba(1, 1, 1, 1);
    s.skyTopColor = Rgba(0, 0, 1, 1);
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->GetTransform().SetRotation(Quat::Euler(-20, 0, 0)); // looking up a little
    Frame();
    const Pixel low = PixelAt(270, 5);
    const Pixel high = PixelAt(270, 955);
    EXPECT_GT(low.r, high.r + 40);
    EXPECT_GE(high.b, 250);
}

TEST_F(WindowSmoke, RepeatedBoxesGoOutInOneInstancedCall) {
    auto mesh = Primitives::Box({0.3f, 0.3f, 0.3f});
    auto shared = std::make_shared<Material>(Rgba(1, 1, 0, 1));
    shared->unlit = true;
    for (int i = 0; i < 100; ++i) {
        MeshRenderer* r =
            Box("pickup", {float(i % 10) * 0.5f - 2.25f, float(i / 10) * 0.5f - 2.25f, 0}, Rgba(), mesh);
        r->SetSharedMaterial(shared);
    }
    // Own copies that differ only in colour still share the call.
    RenderWorld::Get().renderers.Items().front()->GetMaterial()->color = Rgba(0, 1, 1, 1);
    Frame();
    const RenderStats& stats = RenderWorld::Get().stats;
    EXPECT_EQ(1, stats.drawCalls);
    EXPECT_EQ(100, stats.instances);
    ExpectColor({0, 255, 255}, At({-2.25f, -2.25f, -0.15f}));
    ExpectColor({255, 255, 0}, At({2.25f, 2.25f, -0.15f}));
}

TEST_F(WindowSmoke, AMeshWithAnIndexPastItsVerticesIsLeftOutUntilMended) {
    auto mesh = Primitives::Box();
    const std::vector<std::uint32_t> good = mesh->Indices(0);
    std::vector<std::uint32_t> bad = good;
    bad[4] = std::uint32_t(mesh->VertexCount());
    mesh->SetIndices(0, bad);
    Box("broken", {0, 0, 0}, Rgba(1, 1, 1, 1), mesh);
    Frame();
    EXPECT_EQ(0, RenderWorld::Get().stats.drawCalls);
    Frame();
    EXPECT_EQ(0, RenderWorld::Get().stats.drawCalls) << "still broken, still left out";
    mesh->SetIndices(0, good);
    Frame();
    EXPECT_EQ(1, RenderWorld::Get().stats.drawCalls);
    ExpectColor({255, 255, 255}, At({0, 0, -0.5f}));
}

TEST_F(WindowSmoke, AMeshFilterDrawsItsFarMeshOnlyBeyondItsDistance) {
    MeshFilter* filter = FarBox();
    const auto triangles = [](const Mesh& m) { return int64_t(m.Indices(0).size() / 3); };
    Frame(); // the camera 10 m away
    EXPECT_EQ(triangles(*filter->farMesh), RenderWorld::Get().stats.triangles);
    camera->GetTransform().SetPosition({0, 0, -4});
    Frame();
    EXPECT_EQ(triangles(*filter->sharedMesh), RenderWorld::Get().stats.triangles);
}

// The window of --no-far-meshes, for pictures to compare with the far meshes'.
class WindowWithoutFarMeshes : public WindowSmoke {
protected:
    bool FarMeshes() const override { return false; }
};

TEST_F(WindowWithoutFarMeshes, EveryMeshFilterDrawsItsFullMeshAtEveryDistance) {
    const MeshFilter* filter = FarBox();
    Frame(); // the camera 10 m away
    EXPECT_EQ(int64_t(filter->sharedMesh->Indices(0).size() / 3), RenderWorld::Get().stats.triangles);
}

TEST_F(WindowSmoke, ParticlesDrawAsCameraFacingQuads) {
    GameObject* fx = GameObject::Create("fx");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startSpeedMin = ps->startSpeedMax = 0.0f;
    ps->startSizeMin = ps->startSizeMax = 2.0f;
    ps->startColor = Rgba(1, 0.5f, 0, 1);
    ps->fadeOut = false;
    ps->burstCount = 1;
    fx->SetActive(true);
    Frame();
    EXPECT_EQ(1, RenderWorld::Get().stats.particles);
    const Pixel centre = At({0, 0, 0});
    EXPECT_GT(centre.r, 200);
    EXPECT_NEAR(128, centre.g, 20);
}

TEST_F(WindowSmoke, ScreenshotIsWrittenAsAPng) {
    Box("red", {0, 0, 0}, Rgba(1, 0, 0, 1));
    Frame();
    const auto dir = testing_support::MakeTempDir("babyrun-shot");
    const auto path = dir / "frame.png";
    ASSERT_TRUE(SdlBackend::WritePng(path, pixels, width, height));
    const auto bytes = FileIO::ReadFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string("\x89PNG", 4), bytes->substr(0, 4));
    EXPECT_FALSE(SdlBackend::WritePng(dir / "short.png", pixels, width + 1, height));
    std::filesystem::remove_all(dir);
}

TEST_F(WindowSmoke, LabelShowsItsTextWhereItsObjectIsAndItsRendererCanHideIt) {
    GameObject* go = GameObject::Create("count");
    go->GetTransform().SetPosition({-1, 2, 0});
    auto* label = go->AddComponent<TextMesh>();
    label->text = "88";
    label->characterSize = 1.5f;
    auto* tint = go->AddComponent<MeshRenderer>(); // no filter: only tints the label
    tint->SetSharedMaterial(std::make_shared<Material>(Rgba::White()));
    Frame();
    const Vec3 c = camera->WorldToScreenPoint({-1, 2, 0});
    const int cx = int(c.x), cy = int(c.y);
    EXPECT_GT(BrightPixels(cx - 40, cy - 40, cx + 40, cy + 40), 200);
    EXPECT_EQ(0, BrightPixels(cx - 200, cy - 300, cx + 200, cy - 100));
    EXPECT_GT(RenderWorld::Get().stats.glyphs, 0);
    tint->GetMaterial()->color.a = 0.0f; // faded out through its renderer, as balloons do
    Frame();
    EXPECT_EQ(0, BrightPixels(cx - 40, cy - 40, cx + 40, cy + 40));
}

TEST_F(WindowSmoke, InterfaceDrawsOverTheScene) {
    Box("backdrop", {0, 0, 5}, Rgba(1, 0, 0, 1), Primitives::Box({50, 50, 1}));
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    // 1080 x 1920 canvas units on a 540 x 960 window: half a pixel each.
    UiFactory::CreateImage("panel", canvas->GetGameObject(), UiShape::RoundedRectangle, Rgba(0, 1, 0, 1),
                           {0, 0}, {400, 400});
    UiFactory::CreateText("level", canvas->GetGameObject(), "LEVEL 12", 96, {0, 600}, {800, 160});
    Frame();
    ExpectColor({0, 255, 0}, PixelAt(270, 480));
    ExpectColor({0, 255, 0}, PixelAt(270 + 90, 480 - 90));
    ExpectColor({255, 0, 0}, PixelAt(270 + 120, 480));                      // past the panel's edge
    ExpectColor({255, 0, 0}, PixelAt(270 + 99, 480 + 99));                  // the rounded corner is cut
    EXPECT_GT(BrightPixels(270 - 200, 780 - 40, 270 + 200, 780 + 40), 200); // the label, white
}

// Over a still view, a frame draws only the rectangles that changed: a label that moves over
// a panel shows where it is now, the panel shows again where the label was, and what lies
// outside the rectangles (a label far off) keeps its pixels from the frames before.
TEST_F(WindowSmoke, OverAStillViewAMovingLabelAndThePanelUnderItAreDrawnAgain) {
    Box("backdrop", {0, 0, 5}, Rgba(1, 0, 0, 1), Primitives::Box({50, 50, 1}));
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    UiFactory::CreateImage("panel", canvas->GetGameObject(), UiShape::Rectangle, Rgba(0, 1, 0, 1), {0, 0},
                           {800, 400});
    UiFactory::CreateText("far", canvas->GetGameObject(), "TOP", 96, {0, 700}, {400, 160});
    UiText* moving =
        UiFactory::CreateText("moving", canvas->GetGameObject(), "II", 96, {-300, 0}, {120, 160});
    RectTransform* at = moving->GetGameObject()->GetComponent<RectTransform>();
    // Long enough for the view to be kept as an image and the back buffer to be trusted.
    for (int f = 0; f < 60; ++f) {
        at->SetAnchoredPosition({-300.0f + float(f) * 10.0f, 0});
        Frame();
    }
    // Canvas units are half pixels: the label stands at 270 + 290 / 2 now; a dozen frames
    // ago, with the view kept, it stood at 270 + 170 / 2.
    EXPECT_GT(BrightPixels(270 + 145 - 30, 480 - 40, 270 + 145 + 30, 480 + 40), 100) << "the label now";
    EXPECT_EQ(BrightPixels(270 + 85 - 15, 480 - 40, 270 + 85 + 15, 480 + 40), 0) << "nothing left behind";
    ExpectColor({0, 255, 0}, PixelAt(270 + 85, 480));
    EXPECT_GT(BrightPixels(270 - 100, 830 - 40, 270 + 100, 830 + 40), 200) << "the far label";
    ExpectColor({255, 0, 0}, PixelAt(30, 480));
}

// Over a still view, what moves is drawn again only where it changed: a box that moves on
// every third frame leaves nothing behind when it moves after frames of standing, and a box
// that moved on every frame leaves nothing behind when it goes while the other one stands.
TEST_F(WindowSmoke, OverAStillViewABoxThatMovesNowAndThenAndOneThatGoesLeaveNothingBehind) {
    Box("backdrop", {0, 0, 5}, Rgba(1, 0, 0, 1), Primitives::Box({50, 50, 1}));
    Transform& stepping = Box("stepping", {-3, 0, 0}, Rgba(1, 1, 1, 1))->GetTransform();
    MeshRenderer* going = Box("going", {0, 2.5f, 0}, Rgba(1, 1, 1, 1));
    // Long enough for the view to be kept as an image and the back buffer to be trusted.
    for (int f = 0; f < 60; ++f) {
        stepping.SetPosition({-3.0f + 0.2f * float(f / 3), 0, 0});
        going->GetTransform().SetPosition({0.1f * float(f % 2), 2.5f, 0});
        if (f == 56) going->GetGameObject()->SetActive(false);
        Frame();
    }
    // The stepping box took its last step two frames ago, from x 0.6 to 0.8 (half a metre
    // wide each side); the going box went while the stepping one stood.
    ExpectColor({255, 255, 255}, At({0.8f, 0, 0}));
    ExpectColor({255, 0, 0}, At({0.2f, 0, 0}));
    const Vec3 gone = camera->WorldToScreenPoint({0, 2.5f, 0});
    EXPECT_EQ(0, BrightPixels(int(gone.x) - 60, int(gone.y) - 60, int(gone.x) + 60, int(gone.y) + 60));
}

// An outlined bold label that keeps pulsing is drawn from one image of its layers once it has
// kept its look a while; at the same scale it shows what its layers showed, edges and all.
TEST_F(WindowSmoke, APulsingLayeredLabelDrawnFromItsImageLooksAsItsLayersDid) {
    Box("backdrop", {0, 0, 5}, Rgba(1, 0, 0, 1), Primitives::Box({50, 50, 1}));
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    UiFactory::CreateImage("panel", canvas->GetGameObject(), UiShape::Rectangle, Rgba(0.6f, 0.7f, 0.8f, 1),
                           {0, 0}, {900, 300});
    UiText* label = UiFactory::CreateText("hint", canvas->GetGameObject(), "TAP ME", 84, {0, 0}, {800, 130});
    label->outline = true;
    label->bold = true;
    Transform& t = label->GetGameObject()->GetTransform();
    const RenderStats& stats = engine->Module<RenderWorld>().stats;
    // The label's box on the screen, with room for the pulse: 800 x 130 canvas units at half
    // a pixel each, about the middle.
    const int x0 = 270 - 220, x1 = 270 + 220, y0 = 480 - 40, y1 = 480 + 40;
    const auto region = [&] {
        std::vector<Pixel> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(PixelAt(x, y));
        return out;
    };
    // Shown at one scale for a few frames early, and again at the end; pulsing between.
    constexpr float SHOWN = 1.05f;
    std::vector<Pixel> layers, image;
    int early = 0, late = 0;
    for (int f = 0; f < 60; ++f) {
        const bool shown = (f >= 6 && f <= 10) || f >= 55;
        const float scale = shown ? SHOWN : 1.0f + 0.04f * std::sin(float(f) * 0.3f);
        t.SetLocalScale({scale, scale, 1});
        Frame();
        (f <= 10 ? early : late) += stats.labelImages;
        if (f == 10) layers = region();
    }
    EXPECT_EQ(early, 0) << "not steady yet: drawn in layers";
    EXPECT_GT(late, 0) << "steady and moving: drawn from its image";
    image = region();
    ASSERT_EQ(layers.size(), image.size());
    // Filtering the image is not filtering each layer: edge pixels may differ a little, the
    // picture not at all.
    int ink = 0, far = 0;
    double sum = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Pixel a = layers[i], b = image[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        sum += d;
        far += d > 64;
        ink += a.r < 100; // the dark outline
    }
    EXPECT_GT(ink, 300) << "the outline shows";
    EXPECT_LT(sum / double(layers.size()), 2.0);
    EXPECT_LT(far, int(layers.size()) / 200);
}

// Drawn much smaller than they were painted, icons and labels read from the smaller mipmap
// levels: those must be there and hold the picture (a missing level samples as black).
TEST_F(WindowSmoke, SmallIconsAndLabelsKeepTheirColours) {
    camera->backgroundColor = Rgba(0, 0, 0, 1);
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    // 56 canvas units: 28 pixels for an icon painted at 128, a label baked at 96.
    UiFactory::CreateIcon("gem", canvas->GetGameObject(), "gem", {-200, 0}, {56, 56});
    UiFactory::CreateText("count", canvas->GetGameObject(), "888", 56, {200, 0}, {300, 80});
    Frame();
    const Pixel gem = PixelAt(270 - 100, 480);
    EXPECT_GT(gem.b, 150);
    EXPECT_GT(gem.b, gem.r + 60);
    EXPECT_GT(BrightPixels(270 + 100 - 40, 480 - 20, 270 + 100 + 40, 480 + 20, 150), 40);
}

// A skin model on the interface layer, seen by an interface camera that draws over the
// interface, shows over a panel; the main camera leaves that layer out.
TEST_F(WindowSmoke, InterfaceCameraDrawsModelsOverThePanels) {
    camera->cullingMask = ~(1u << 5);
    Canvas* canvas = UiFactory::CreateCanvas("Result");
    UiFactory::CreateImage("panel", canvas->GetGameObject(), UiShape::Rectangle, Rgba(0, 1, 0, 1), {0, 0},
                           {800, 800});
    MeshRenderer* model = Box("skin", {0, 0, 50}, Rgba(1, 0, 1, 1));
    model->GetGameObject()->SetLayer(5);
    Camera* ui = GameObject::Create("Interface Camera")->AddComponent<Camera>();
    ui->GetTransform().SetPosition({0, 0, 45});
    ui->cullingMask = 1u << 5;
    ui->clearFlags = CameraClearFlags::Depth;
    ui->depth = 1;
    Frame();
    ExpectColor({0, 255, 0}, PixelAt(270, 480)); // under the panel
    ui->drawOverInterface = true;
    Frame();
    ExpectColor({255, 0, 255}, PixelAt(270, 480));
    ExpectColor({0, 255, 0}, PixelAt(270 + 150, 480)); // the panel around it
}

// What the window tells the game: losing focus pauses it, closing quits it, and a minimised
// window draws nothing.
TEST_F(WindowSmoke, WindowEventsPauseQuitAndStopDrawing) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    engine->RunFrames(3); // the real events of a new window come first
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine->RunFrames(1);
    EXPECT_TRUE(engine->Paused());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->RunFrames(1);
    EXPECT_FALSE(engine->Paused());

    const uint64_t drawn = RenderWorld::Get().stats.frames;
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    engine->RunFrames(3);
    EXPECT_TRUE(backend->Hidden());
    EXPECT_EQ(drawn, RenderWorld::Get().stats.frames);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    engine->RunFrames(1);
    EXPECT_EQ(drawn + 1, RenderWorld::Get().stats.frames);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->RunFrames(1);
    EXPECT_TRUE(engine->QuitRequested());
}

// The window's close button quits at once: the game does not ask first (Esc does).
TEST_F(WindowSmoke, ClosingTheWindowQuitsAtOnce) {
    engine->RunFrames(1);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&close);
    engine->RunFrames(1);
    EXPECT_TRUE(engine->QuitRequested());
}

// Hidden for real, through the window system rather than a made-up event: nothing is drawn
// until the window shows again. Hidden at once, the new window's own first events (its expose
// among them) are still on their way and must not count as shown.
TEST_F(WindowSmoke, AWindowHiddenByTheWindowSystemDrawsNothingUntilShown) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(nullptr, window);
    for (const int framesBefore : {0, 3}) {
        SCOPED_TRACE(framesBefore);
        engine->RunFrames(framesBefore);
        const uint64_t drawn = RenderWorld::Get().stats.frames;
        SDL_HideWindow(window);
        engine->RunFrames(5);
        EXPECT_TRUE(backend->Hidden());
        EXPECT_EQ(drawn, RenderWorld::Get().stats.frames);
        SDL_ShowWindow(window);
        engine->RunFrames(2);
        EXPECT_FALSE(backend->Hidden());
        EXPECT_GT(RenderWorld::Get().stats.frames, drawn);
    }
}

// The first picture waits for no game controller: SDL's controller subsystem starts with the
// frame after it, and stops with the window.
TEST_F(WindowSmoke, GameControllersStartAfterTheFirstFrameAndStopWithTheWindow) {
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    engine->RunFrames(1);
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    engine->RunFrames(1);
    EXPECT_NE(0u, SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    engine.reset();
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_GAMECONTROLLER));
}

// The same window drawn through a multisampled frame.
class WindowMultisampled : public WindowSmoke {
protected:
    int Samples() const override { return 4; }
};

TEST_F(WindowSmoke, EdgesAreHardWithoutMultisampling) {
    EXPECT_EQ(0, backend->MsaaSamples());
    EXPECT_EQ(0, SlantedBoxBlends());
}

TEST_F(WindowMultisampled, EdgesAreSmoothedAndTheFrameReadsBackResolved) {
    ASSERT_EQ(4, backend->MsaaSamples());
    EXPECT_GE(SlantedBoxBlends(), 2); // one blend at least on each side
    ExpectColor({255, 0, 0}, At({0, 0, -0.5f}));
    ExpectColor({0, 0, 51}, PixelAt(10, 10));
}

// Left to itself, the backend multisamples on a graphics card only.
class WindowAutomaticMultisampling : public WindowSmoke {
protected:
    int Samples() const override { return SdlBackendOptions::MSAA_AUTOMATIC; }
};

TEST_F(WindowAutomaticMultisampling, FollowsTheRenderer) {
    const std::string description = backend->GlDescription();
    EXPECT_EQ(SdlBackend::MsaaSamplesFor(SdlBackendOptions::MSAA_AUTOMATIC, description),
              backend->MsaaSamples());
    Box("red", {0, 0, 0}, Rgba(1, 0, 0, 1));
    Frame();
    ExpectColor({255, 0, 0}, At({0, 0, -0.5f}));
}

} // namespace
