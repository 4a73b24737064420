// The slider: a press that starts on it takes hold, the value follows the pointer (or the
// finger) anywhere until it lets go, clamped to the ends; a press elsewhere or on a control
// over it does nothing.

#include <vector>

#include "UiFixture.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

namespace ui_test {
namespace {

using engine::Vec2;

class UiSliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 600 canvas units wide across the middle: 300 pixels of the 540-pixel window.
        slider = engine::UiFactory::CreateSlider("Volume", root, engine::Rgba::White(), {0.0f, 0.0f},
                                                 {600.0f, 40.0f});
        slider->SetValue(0.5f);
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
        slider->onReleased = [this](float v) { releases.push_back(v); };
        Step();
    }
    // The pixel at a share of the slider's width, on its middle line.
    Vec2 At(float share) const { return {120.0f + 300.0f * share, 480.0f}; }
    void Pointer(bool held, Vec2 at) {
        backend->SetPointer(held, at);
        Step();
    }

    engine::UiSlider* slider = nullptr;
    std::vector<float> changes, releases;
};

TEST_F(UiSliderTest, ADragFromTheSliderSetsTheValueUntilReleased) {
    Pointer(true, At(0.2f));
    EXPECT_NEAR(slider->Value(), 0.2f, 0.01f);
    EXPECT_TRUE(slider->Dragging());
    // Off the slider and beyond its end: still held, clamped.
    Pointer(true, {At(1.4f).x, 700.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // Let go back over it: the value is where the pointer let go.
    Pointer(false, At(0.7f));
    EXPECT_FALSE(slider->Dragging());
    EXPECT_NEAR(slider->Value(), 0.7f, 0.01f);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_FLOAT_EQ(releases[0], slider->Value());
    ASSERT_FALSE(changes.empty());
    // The knob stands on the value and the fill reaches it.
    EXPECT_NEAR(slider->knob->AnchoredPosition().x, 0.2f * 600.0f, 3.0f);
    EXPECT_NEAR(slider->fill->sizeDelta.x, 0.7f * 600.0f, 3.0f);
    // Moving the pointer with no press changes nothing.
    Pointer(false, At(0.1f));
    EXPECT_NEAR(slider->Value(), 0.7f, 0.01f);
}

TEST_F(UiSliderTest, AFingerWorksLikeThePointer) {
    backend->SetTouches({{3, At(0.9f), engine::TouchPhase::Began}});
    Step();
    EXPECT_NEAR(slider->Value(), 0.9f, 0.01f);
    backend->SetTouches({{3, At(0.1f), engine::TouchPhase::Moved}});
    Step();
    EXPECT_NEAR(slider->Value(), 0.1f, 0.01f);
    backend->SetTouches({{3, At(0.1f), engine::TouchPhase::Ended}});
    Step();
    backend->SetTouches({});
    Step();
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(releases.size(), 1u);
}

TEST_F(UiSliderTest, APressElsewhereOrOnAControlOverItDoesNothing) {
    Pointer(true, {270.0f, 800.0f});
    Pointer(true, At(0.9f)); // slid onto it, but the press began elsewhere
    Pointer(false, At(0.9f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    engine::UiFactory::CreateImage("Cover", root, engine::UiShape::Rectangle, engine::Rgba::White(),
                                   {0.0f, 0.0f}, {700.0f, 200.0f});
    Step();
    Pointer(true, At(0.9f));
    Pointer(false, At(0.9f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(releases.empty());
}

} // namespace
} // namespace ui_test
