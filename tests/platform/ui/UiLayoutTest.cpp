// Layout of rectangles on the canvas: anchors, pivots and sizes at two window shapes, the rule
// between anchored positions and Transform positions, and copies of laid-out objects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/GameObject.h"

using namespace engine;
using ui_test::Near;

namespace {

struct Window {
    int width;
    int height;
};
// Portrait at the reference shape, and a squarer window that needs the width/height match.
constexpr Window WINDOWS[] = {{540, 960}, {1200, 1600}};

float ScaleOf(Window w) { return std::sqrt((float(w.width) / 1080.0f) * (float(w.height) / 1920.0f)); }

class UiLayoutTest : public ui_test::UiFixture {
protected:
    void UseWindow(Window w) {
        backend->SetScreenSize(w.width, w.height);
        Step();
    }
};

TEST(CanvasScaleTest, MatchesWidthHeightOrTheirGeometricMean) {
    const Vec2 reference{1080, 1920};
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({540, 960}, reference, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({2160, 1920}, reference, 0.0f), 2.0f); // width only
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({2160, 1920}, reference, 1.0f), 1.0f); // height only
    EXPECT_NEAR(Canvas::ScaleFor({2160, 1920}, reference, 0.5f), std::sqrt(2.0f), 1e-5f);
    // A window with no area keeps a usable scale instead of dividing by zero.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({0, 0}, reference, 0.5f), 1.0f);
}

TEST_F(UiLayoutTest, AnchorsPivotsAndSizesPlaceRectanglesAtBothWindowSizes) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        // Expected corners in pixels, from the window size W x H and the scale s.
        Vec2 (*bottomLeft)(float W, float H, float s);
        Vec2 (*topRight)(float W, float H, float s);
    };
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 200},
         {300, 100},
         [](float W, float H, float s) { return Vec2(W / 2 + 100 * s - 150 * s, H / 2 + 200 * s - 50 * s); },
         [](float W, float H, float s) { return Vec2(W / 2 + 100 * s + 150 * s, H / 2 + 200 * s + 50 * s); }},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 80},
         [](float W, float H, float s) { return Vec2(W - 220 * s, H - 110 * s); },
         [](float W, float H, float s) { return Vec2(W - 20 * s, H - 30 * s); }},
        {"bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 50},
         {-100, 120},
         [](float, float, float s) { return Vec2(50 * s, 50 * s); },
         [](float W, float, float s) { return Vec2(W - 50 * s, 170 * s); }},
        {"full stretch inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-80, -80},
         [](float, float, float s) { return Vec2(40 * s, 40 * s); },
         [](float W, float H, float s) { return Vec2(W - 40 * s, H - 40 * s); }},
    };
    std::vector<RectTransform*> rects;
    for (const Case& c : cases) {
        RectTransform* rt = UiFactory::CreateRect(c.name, root, {}, {});
        rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        rects.push_back(rt);
    }
    for (Window w : WINDOWS) {
        UseWindow(w);
        const float W = float(w.width), H = float(w.height), s = ScaleOf(w);
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-5f);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + " at " + std::to_string(w.width) + "x" +
                         std::to_string(w.height));
            EXPECT_TRUE(Near(PixelOf(*rects[i], {0, 0}), cases[i].bottomLeft(W, H, s)));
            EXPECT_TRUE(Near(PixelOf(*rects[i], {1, 1}), cases[i].topRight(W, H, s)));
            // The Transform sits on the pivot.
            EXPECT_TRUE(Near(PositionOf(*rects[i]), PixelOf(*rects[i], cases[i].pivot)));
        }
    }
}

TEST_F(UiLayoutTest, ChildrenAreLaidOutInsideTheirParentsRectangle) {
    RectTransform* panel = UiFactory::CreateRect("Panel", root, {10, 10}, {400, 400}, {0, 0});
    RectTransform* badge = UiFactory::CreateRect("Badge", panel->GetGameObject(), {0, 0}, {50, 50}, {1, 1});
    badge->pivot = {0.5f, 0.5f};
    for (Window w : WINDOWS) {
        UseWindow(w);
        const float s = ScaleOf(w);
        EXPECT_TRUE(Near(PositionOf(*badge), {410 * s, 410 * s}));
        // Scaling the parent scales the child with it, around the parent's pivot.
        panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        Step();
        EXPECT_TRUE(Near(PositionOf(*badge), {210 * s, 210 * s}));
        panel->GetTransform().SetLocalScale({1, 1, 1});
    }
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAResize) {
    RectTransform* icon = UiFactory::CreateRect("Icon", root, {-20, -30}, {80, 80}, {1, 1});
    UseWindow(WINDOWS[0]);
    float W = 540, H = 960, s = ScaleOf(WINDOWS[0]);

    // A position tween writes the world position in pixels.
    icon->GetTransform().SetPosition({W - 100 * s, H - 300 * s, 0});
    EXPECT_TRUE(Near(icon->AnchoredPosition(), {-100, -300}));
    Step();
    EXPECT_TRUE(Near(PositionOf(*icon), {W - 100 * s, H - 300 * s}));

    UseWindow(WINDOWS[1]);
    W = 1200, H = 1600, s = ScaleOf(WINDOWS[1]);
    EXPECT_TRUE(Near(PositionOf(*icon), {W - 100 * s, H - 300 * s}));
    EXPECT_TRUE(Near(icon->AnchoredPosition(), {-100, -300}));

    // Setting the anchored position moves the Transform at once, without waiting for a frame.
    icon->SetAnchoredPosition({-50, -60});
    EXPECT_TRUE(Near(PositionOf(*icon), {W - 50 * s, H - 60 * s}));
}

TEST_F(UiLayoutTest, ChangingAnchorsKeepsTheAnchoredPosition) {
    RectTransform* label = UiFactory::CreateRect("Label", root, {100, 200}, {300, 100});
    UseWindow(WINDOWS[0]);
    const float s = ScaleOf(WINDOWS[0]);
    label->anchorMin = label->anchorMax = {0, 0};
    Step();
    EXPECT_TRUE(Near(PositionOf(*label), {100 * s, 200 * s}));
    EXPECT_TRUE(Near(label->AnchoredPosition(), {100, 200}));
}

TEST_F(UiLayoutTest, CopiesStayWhereTheOriginalIsOrWhereTheyWereMoved) {
    RectTransform* gem = UiFactory::CreateRect("Gem", root, {-40, -40}, {64, 64}, {1, 1});
    UseWindow(WINDOWS[0]);
    const Vec2 original = PositionOf(*gem);

    GameObject* copy = Instantiate(*gem->GetGameObject(), root);
    Step();
    EXPECT_TRUE(Near(PositionOf(*copy->GetComponent<RectTransform>()), original));

    // The flying gem: a copy placed at a screen point before it was ever laid out stays there.
    GameObject* flying = Instantiate(*gem->GetGameObject(), root);
    flying->GetTransform().SetPosition({120, 300, 0});
    Step();
    EXPECT_TRUE(Near(PositionOf(*flying->GetComponent<RectTransform>()), {120, 300}));
}

TEST_F(UiLayoutTest, ScreenPointsConvertToTheRectanglesLocalUnits) {
    RectTransform* area = UiFactory::CreateRect("Area", root, {0, 0}, {400, 200});
    UseWindow(WINDOWS[0]);
    // The window centre is the rectangle's pivot; 50 pixels right is 100 canvas units at scale 0.5.
    EXPECT_TRUE(Near(area->ScreenPointToLocal({270 + 50, 480}), {100, 0}));
    EXPECT_TRUE(area->ContainsScreenPoint({270 + 99, 480 + 49}));
    EXPECT_FALSE(area->ContainsScreenPoint({270 + 101, 480}));
    // A rectangle scaled to nothing covers no point, not even its own pivot.
    area->GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(area->ContainsScreenPoint({270, 480}));
}

} // namespace
