// The painted icons: every name finds a cell with something drawn in it, and a star that was
// not given reads apart from a given one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/UiIcons.h"

using namespace engine;

namespace {

// The mean colour of an icon's opaque pixels, and how many there are.
struct Ink {
    float r = 0, g = 0, b = 0;
    int pixels = 0;
};

Ink InkOf(std::string_view name) {
    const UiIcons& icons = UiIcons::Shared();
    UiUvRect uv;
    EXPECT_TRUE(icons.Find(name, uv)) << name;
    const int x0 = int(uv.min.x * float(icons.Width())), x1 = int(uv.max.x * float(icons.Width()));
    const int y0 = int(uv.min.y * float(icons.Height())), y1 = int(uv.max.y * float(icons.Height()));
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &icons.Pixels()[(size_t(y) * size_t(icons.Width()) + size_t(x)) * 4];
            if (p[3] < 200) continue;
            ink.r += p[0];
            ink.g += p[1];
            ink.b += p[2];
            ++ink.pixels;
        }
    if (ink.pixels)
        ink = {ink.r / float(ink.pixels), ink.g / float(ink.pixels), ink.b / float(ink.pixels), ink.pixels};
    return ink;
}

// Spread of the channels: 0 for a grey.
float Saturation(const Ink& ink) { return std::max({ink.r, ink.g, ink.b}) - std::min({ink.r, ink.g, ink.b}); }

TEST(UiIconsTest, EveryNameFindsAPaintedIcon) {
    for (const std::string_view name : UiIcons::NAMES) {
        SCOPED_TRACE(std::string(name));
        EXPECT_GT(InkOf(name).pixels, 400) << "an icon with (almost) nothing painted";
    }
    UiUvRect unknown;
    EXPECT_FALSE(UiIcons::Shared().Find("no such icon", unknown));
}

TEST(UiIconsTest, AStarNotGivenIsGreyBesideAGivenGoldOne) {
    const Ink given = InkOf("star"), notGiven = InkOf("star_empty");
    EXPECT_GT(Saturation(given), 150.0f) << "the star is not gold";
    EXPECT_LT(Saturation(notGiven), 50.0f) << "a star not given looks given";
    // Same shape: about as much painted.
    EXPECT_NEAR(float(notGiven.pixels), float(given.pixels), 0.05f * float(given.pixels));
}

} // namespace
