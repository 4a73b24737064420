// The draw list the renderer gets: order, batches, alpha through nested groups, the button
// looks, and no allocation in a steady frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToast.h"

// Counts heap allocations while a test asks for it. Every form of new and delete is
// replaced, so that the pairs always match.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using ui_test::Near;

namespace {

class UiDrawListTest : public ui_test::UiFixture {
protected:
    const UiDrawList& List() { return Layer().DrawList(); }
    // Colour of the first vertex of batch `b`.
    Rgba FirstColor(size_t b) { return List().vertices[List().indices[List().batches[b].firstIndex]].color; }
    // Lowest vertex y of the whole list.
    float LowestY() {
        float y = 1e9f;
        for (const UiVertex& v : List().vertices) y = std::min(y, v.position.y);
        return y;
    }
};

TEST_F(UiDrawListTest, GroupAlphaMultipliesThroughNestedGroups) {
    GameObject* outer = UiFactory::CreateStretched("Outer", root)->GetGameObject();
    GameObject* inner = UiFactory::CreateStretched("Inner", outer)->GetGameObject();
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    UiFactory::CreateImage("Dot", inner, UiShape::Circle, Rgba(1, 0, 0, 0.8f), {0, 0}, {100, 100});
    Step();
    ASSERT_EQ(List().batches.size(), 1u);
    EXPECT_NEAR(FirstColor(0).a, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(FirstColor(0).r, 1.0f);

    // A group at alpha 0 draws nothing below it.
    innerGroup->alpha = 0;
    Step();
    EXPECT_TRUE(List().batches.empty());
    EXPECT_TRUE(List().vertices.empty());
}

TEST_F(UiDrawListTest, CanvasesDrawInSortOrderThenHierarchyOrder) {
    Canvas* top = UiFactory::CreateCanvas("Top", 5);
    UiFactory::CreateImage("Red", top->GetGameObject(), UiShape::Rectangle, Rgba(1, 0, 0), {}, {10, 10});
    UiFactory::CreateImage("Green", root, UiShape::Rectangle, Rgba(0, 1, 0), {}, {10, 10});
    UiFactory::CreateText("Label", root, "A", 40, {}, {100, 100});
    UiFactory::CreateImage("Blue", root, UiShape::Pill, Rgba(0, 0, 1), {}, {10, 10});
    Step();
    // Green, label, blue on the first canvas; red on the one sorted above it.
    ASSERT_EQ(List().batches.size(), 3u);
    EXPECT_EQ(List().batches[0].kind, UiDrawKind::Shape);
    EXPECT_EQ(List().batches[1].kind, UiDrawKind::Glyph);
    EXPECT_EQ(List().batches[1].texture, uint32_t(FontAtlasTexture));
    // The last batch merges the blue pill with the red square of the next canvas.
    EXPECT_EQ(List().batches[2].kind, UiDrawKind::Shape);
    EXPECT_EQ(List().batches[2].indexCount, 12u);
    const uint32_t last = List().indices[List().batches[2].firstIndex + 6];
    EXPECT_EQ(List().vertices[last].color, Rgba(1, 0, 0));
    EXPECT_EQ(FirstColor(0), Rgba(0, 1, 0));
}

TEST_F(UiDrawListTest, ShapesCarryTheirPixelSizeAndCornerRadius) {
    UiImage* pill = UiFactory::CreateImage("Pill", root, UiShape::Pill, Rgba::White(), {}, {400, 100});
    Step();
    // Scale 0.5: 200 x 50 pixels, so half size 100 x 25 and fully round ends.
    const UiVertex& v = List().vertices[0];
    EXPECT_TRUE(Near(v.halfSize, {100, 25}));
    EXPECT_FLOAT_EQ(v.radius, 25.0f);

    pill->shape = UiShape::RoundedRectangle;
    pill->cornerRadius = 20;
    Step();
    EXPECT_FLOAT_EQ(List().vertices[0].radius, 10.0f);
    pill->shape = UiShape::Circle;
    Step();
    EXPECT_TRUE(Near(List().vertices[0].halfSize, {25, 25}));
    EXPECT_FLOAT_EQ(List().vertices[0].radius, 25.0f);

    pill->shape = UiShape::Icon;
    pill->icon = "gem";
    Step();
    ASSERT_EQ(List().batches.size(), 1u);
    EXPECT_EQ(List().batches[0].kind, UiDrawKind::Texture);
    EXPECT_EQ(List().batches[0].texture, uint32_t(IconAtlasTexture));
    pill->icon = "no such icon";
    Step();
    EXPECT_TRUE(List().batches.empty());
}

TEST_F(UiDrawListTest, PressedButtonsSinkAndDarkenAndDisabledOnesGreyOut) {
    UiButton* button =
        UiFactory::CreateButton("Go", root, "GO", Rgba(0.2f, 0.8f, 0.3f), {}, {400, 160}, [] {});
    button->GetComponent<UiImage>()->shadow = false;
    Step();
    const float restingY = LowestY();
    const Rgba resting = FirstColor(0);

    backend->SetPointer(true, {270, 480});
    Step();
    ASSERT_TRUE(button->IsPressed());
    // 6 canvas units at scale 0.5, label included.
    EXPECT_NEAR(LowestY(), restingY - 3.0f, 1e-3f);
    EXPECT_NEAR(FirstColor(0).g, resting.g * 0.85f, 1e-5f);
    backend->SetPointer(false, {270, 480});
    Step();

    button->interactable = false;
    Step();
    const Rgba grey = FirstColor(0);
    EXPECT_NEAR(grey.r, grey.g, 0.1f);
    EXPECT_NEAR(grey.g, grey.b, 0.1f);
    EXPECT_FLOAT_EQ(grey.a, resting.a);
}

TEST_F(UiDrawListTest, OutlinedTextDrawsCopiesBehindTheLabel) {
    UiText* label = UiFactory::CreateText("Count", root, "12", 80, {}, {300, 120});
    Step();
    const size_t plain = List().vertices.size();
    ASSERT_EQ(plain, 8u); // two glyphs
    label->outline = true;
    label->shadow = true;
    Step();
    EXPECT_EQ(List().vertices.size(), plain * 10); // a shadow, eight outline copies, the label
    // The label itself comes last, in its own colour.
    EXPECT_EQ(List().vertices.back().color, Rgba::White());
}

// A label of several layers is a group over all of them, whose key follows its look and not
// its placement: a renderer that drew it from an image made under one key shows what the
// layers would.
TEST_F(UiDrawListTest, ALayeredLabelIsAGroupKeyedByItsLookAlone) {
    UiFactory::CreateText("Plain", root, "12", 80, {0, 300}, {300, 120});
    UiText* label = UiFactory::CreateText("Count", root, "12", 80, {}, {300, 120});
    label->outline = true;
    label->bold = true;
    Step();
    ASSERT_EQ(List().groups.size(), 1u) << "only the label of several layers";
    const UiGroup group = List().groups[0];
    const UiBatch& batch = List().batches[group.batch];
    EXPECT_EQ(group.indexCount, 6u * 2u * 11u); // two glyphs, eight outline copies, three for the weight
    EXPECT_EQ(group.firstIndex + group.indexCount, uint32_t(List().indices.size()));
    EXPECT_GE(group.firstIndex, batch.firstIndex);
    EXPECT_LE(group.firstIndex + group.indexCount, batch.firstIndex + batch.indexCount);
    // Every layer lies within its bounds, seen through its frame.
    for (uint32_t i = group.firstIndex; i < group.firstIndex + group.indexCount; ++i) {
        Vec2 local;
        ASSERT_TRUE(group.frame.ToLocal(List().vertices[List().indices[i]].position, local));
        EXPECT_GE(local.x, group.min.x - 1e-3f);
        EXPECT_GE(local.y, group.min.y - 1e-3f);
        EXPECT_LE(local.x, group.max.x + 1e-3f);
        EXPECT_LE(local.y, group.max.y + 1e-3f);
    }

    Transform& t = label->GetGameObject()->GetTransform();
    RectTransform* at = label->GetGameObject()->GetComponent<RectTransform>();
    struct Change {
        const char* what;
        std::function<void()> make;
        bool sameLook;
    };
    const Change changes[] = {
        {"moved",
         [&] {
             at->SetAnchoredPosition({40, -20});
         },
         true},
        {"scaled",
         [&] {
             t.SetLocalScale({1.08f, 1.08f, 1});
         },
         true},
        {"recoloured", [&] { label->color = Rgba(1, 0.8f, 0); }, false},
        {"rewritten", [&] { label->text = "13"; }, false},
        {"outline thickened", [&] { label->outlineWidth += 1; }, false},
    };
    for (const Change& change : changes) {
        const UiGroup before = List().groups[0];
        change.make();
        Step();
        ASSERT_EQ(List().groups.size(), 1u) << change.what;
        const UiGroup& after = List().groups[0];
        EXPECT_EQ(after.key == before.key, change.sameLook) << change.what;
        if (change.sameLook) {
            const bool placed =
                after.frame.origin != before.frame.origin || after.frame.ex != before.frame.ex;
            EXPECT_TRUE(placed) << change.what << ": the frame carries the placement";
        }
    }
}

TEST_F(UiDrawListTest, ASteadyFrameAllocatesNothing) {
    // A HUD-like screen: panels, icons, labels, buttons and a nested group.
    GameObject* hud = UiFactory::CreateStretched("Hud", root)->GetGameObject();
    hud->AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int i = 0; i < 8; ++i) {
        UiFactory::CreateImage("Panel", hud, UiShape::RoundedRectangle, Rgba::White(), {0, float(i * 100)},
                               {500, 80})
            ->shadow = true;
        UiFactory::CreateIcon("Gem", hud, "gem", {300, float(i * 100)}, {80, 80});
        UiFactory::CreateText("Count", hud, "1234 gems", 48, {0, float(i * 100)}, {400, 80})->outline = true;
        UiFactory::CreateButton("Button", hud, "COLLECT", Rgba(0.2f, 0.8f, 0.3f), {0, -float(i * 100)},
                                {300, 90}, [] {});
    }
    UiToast::Show("Need more key");
    backend->SetPointer(true, {270, 480});
    Step(3);
    // The list is made when it is asked for (the headless frames made none): once before
    // counting, as the first drawn frame does.
    Layer().Build();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 10; ++i) {
        Layer().OnFrameStep();
        Layer().Build();
        Engine::Get().Module<UiToast>().OnFrameStep();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(List().vertices.size(), 0u);
}

TEST_F(UiDrawListTest, ToastShowsOverEverythingFadesAndLetsTapsThrough) {
    UiToast::Show("Thank you!");
    auto& toast = Engine::Get().Module<UiToast>();
    EXPECT_TRUE(toast.Visible());
    EXPECT_EQ(toast.Message(), "Thank you!");
    RunSeconds(UiToast::FADE_IN + 0.5f);
    // Its canvas sorts above every screen and its text is on the list.
    EXPECT_EQ(Layer().Canvases().back()->sortOrder, UiToast::SORT_ORDER);
    EXPECT_GT(List().vertices.size(), 0u);
    EXPECT_FALSE(Layer().IsOverControl({270, 150})); // 300 units up from the bottom

    // Replacing the message keeps it on screen and restarts the hold.
    UiToast::Show("Need more key");
    RunSeconds(UiToast::HOLD);
    EXPECT_TRUE(toast.Visible());
    RunSeconds(UiToast::FADE_OUT + 0.1f);
    EXPECT_FALSE(toast.Visible());
    EXPECT_TRUE(List().vertices.empty());
}

} // namespace
