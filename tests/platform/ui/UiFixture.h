#pragma once
// A headless engine with one canvas, for interface tests: frames lay out and build the draw
// list like the real game does, at the end of each frame.

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiLayer.h"
#include "support/EngineFixture.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = engine::UiFactory::CreateCanvas("Canvas");
        root = canvas->GetGameObject();
    }

    engine::UiLayer& Layer() { return engine::UiLayer::Get(); }

    // Screen pixels of a point of a rectangle given as fractions of it ((0, 0) = bottom-left).
    static engine::Vec2 PixelOf(const engine::RectTransform& rt, engine::Vec2 fraction) {
        const engine::UiRect r = rt.Rect();
        return engine::UiFrame::Of(rt.GetTransform())
            .ToScreen({r.min.x + r.size.x * fraction.x, r.min.y + r.size.y * fraction.y});
    }
    static engine::Vec2 PositionOf(const engine::RectTransform& rt) {
        const engine::Vec3 p = rt.GetTransform().Position();
        return {p.x, p.y};
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* root = nullptr;
};

// Vec2 equality within a tolerance, with a readable failure.
inline ::testing::AssertionResult Near(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near ("
                                         << expected.x << ", " << expected.y << ")";
}

} // namespace ui_test
