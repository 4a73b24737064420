// The real program in a real window: `babyrun --screenshot` renders a test level under a
// display (a private Xvfb when there is none) and the picture must be a real frame: not blank,
// the road up the middle, the snake in the lower part of the screen. The menu front-end's
// main menu and character selection are taken the same way.

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/FileIO.h"
#include "platform/sdl/VirtualDisplay.h"
#include "support/EngineFixture.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Pixel (x, y) with y = 0 at the top; fractions of the size.
    const unsigned char* At(float fx, float fy) const {
        const int x = std::clamp(int(fx * width), 0, width - 1);
        const int y = std::clamp(int(fy * height), 0, height - 1);
        return pixels.get() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

float Saturation(const unsigned char* p) {
    const int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
    return mx == 0 ? 0.0f : float(mx - mn) / float(mx);
}

// Share of pixels in a box (fractions of the size) that differ clearly from `reference`.
float ShareDifferent(const Image& img, float x0, float y0, float x1, float y1,
                     const unsigned char* reference) {
    int differ = 0, total = 0;
    for (float y = y0; y < y1; y += 0.01f)
        for (float x = x0; x < x1; x += 0.01f) {
            const unsigned char* p = img.At(x, y);
            const int d =
                std::abs(p[0] - reference[0]) + std::abs(p[1] - reference[1]) + std::abs(p[2] - reference[2]);
            differ += d > 60;
            ++total;
        }
    return total ? float(differ) / float(total) : 0.0f;
}

// Standard deviation of the brightness over a grid of samples.
double LuminanceSpread(const Image& img) {
    double sum = 0, sumSq = 0;
    int n = 0;
    for (float y = 0.0f; y < 1.0f; y += 0.01f)
        for (float x = 0.0f; x < 1.0f; x += 0.01f) {
            const unsigned char* p = img.At(x, y);
            const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += l;
            sumSq += l * l;
            ++n;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sumSq / n - mean * mean));
}

TEST(WindowScreenshot, ATestLevelRendersTheRoadAndTheSnake) {
    engine::VirtualDisplay display(1080, 1920);
    if (!display.Ready()) GTEST_SKIP() << "no display: " << display.Reason();

    const auto dir = testing_support::MakeTempDir("babyrun-shot");
    // The test levels, with the shipped sounds beside them.
    std::filesystem::create_directories(dir / "assets");
    std::filesystem::create_directory_symlink(std::filesystem::path(BABYRUN_TEST_ASSETS) / "Levels",
                                              dir / "assets/Levels");
    std::filesystem::create_directory_symlink(std::filesystem::path(BABYRUN_SOURCE_ASSETS) / "Sounds",
                                              dir / "assets/Sounds");
    const auto png = dir / "shot.png";
    const std::string command = std::string(BABYRUN_BINARY_DIR) + "/babyrun --data-dir " +
                                (dir / "data").string() + " --assets " + (dir / "assets").string() +
                                " --screenshot " + png.string() + " --frames 150 --tap-at-frame 20 > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Image img;
    int channels = 0;
    img.pixels.reset(stbi_load(png.c_str(), &img.width, &img.height, &channels, 4));
    ASSERT_TRUE(img.pixels) << "no readable PNG at " << png;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);

    // Not blank: the brightness varies across the picture.
    EXPECT_GT(LuminanceSpread(img), 8.0) << "the frame looks blank";
    // The road: a light, neutral surface up the middle, unlike the edges of the screen.
    const unsigned char* road = img.At(0.5f, 0.45f);
    EXPECT_LT(Saturation(road), 0.25f) << "the centre of the screen is not road-coloured";
    EXPECT_GT(road[0] + road[1] + road[2], 3 * 120) << "the road should be light";
    const unsigned char* side = img.At(0.02f, 0.45f);
    EXPECT_GT(std::abs(road[0] - side[0]) + std::abs(road[1] - side[1]) + std::abs(road[2] - side[2]), 15)
        << "the road does not stand out from its surroundings: road " << int(road[0]) << "," << int(road[1])
        << "," << int(road[2]) << " beside " << int(side[0]) << "," << int(side[1]) << "," << int(side[2]);
    // The snake: colourful babies in the lower middle of the screen, on the road.
    EXPECT_GT(ShareDifferent(img, 0.35f, 0.65f, 0.65f, 0.98f, road), 0.1f) << "no snake in the lower middle";

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The menu front-end in a window, over a data folder holding `settings`: its first panels
// after 40 frames, as a PNG read back.
Image MenuShot(const char* name, const std::string& settings) {
    Image img;
    const auto dir = testing_support::MakeTempDir(name);
    std::filesystem::create_directories(dir / "data");
    engine::FileIO::WriteFileAtomic(dir / "data/settings.json", settings);
    const auto png = dir / "shot.png";
    const std::string command = std::string(BABYRUN_BINARY_DIR) + "/babyrun --menu --data-dir " +
                                (dir / "data").string() + " --screenshot " + png.string() +
                                " --frames 40 > " + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    int channels = 0;
    img.pixels.reset(stbi_load(png.c_str(), &img.width, &img.height, &channels, 4));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/user.dat")) << "the menu front-end wrote the profile";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return img;
}

// A pixel of the 1080 x 1920 layout, given in layout units from the screen's centre (y up).
const unsigned char* AtLayout(const Image& img, float x, float y) {
    return img.At(0.5f + x / 1080.0f, 0.5f - y / 1920.0f);
}

bool Greenish(const unsigned char* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; }

TEST(WindowScreenshot, TheMenuShowsItsSkyTheChosenCharacterAndThePlayButton) {
    engine::VirtualDisplay display(1080, 1920);
    if (!display.Ready()) GTEST_SKIP() << "no display: " << display.Reason();
    const Image img = MenuShot("babyrun-menu-shot", R"({"PP": 10, "TotalCash": 1350})");
    ASSERT_TRUE(img.pixels);
    EXPECT_GT(LuminanceSpread(img), 8.0) << "the frame looks blank";
    // The sky: violet at the top, pink near the bottom.
    const unsigned char* top = img.At(0.5f, 0.01f);
    const unsigned char* low = img.At(0.05f, 0.97f);
    EXPECT_GT(top[2], top[0] + 40) << "the top of the sky is not violet";
    EXPECT_GT(low[0], low[2] - 10) << "the bottom of the sky is not pink";
    // The Play button, green, in the lower middle; the character in the middle.
    EXPECT_TRUE(Greenish(AtLayout(img, 0.0f, -430.0f)));
    EXPECT_GT(ShareDifferent(img, 0.4f, 0.42f, 0.6f, 0.55f, top), 0.4f) << "no character in the middle";
}

TEST(WindowScreenshot, TheCharacterSelectionShowsTheGridWithItsLocksAndTheMark) {
    engine::VirtualDisplay display(1080, 1920);
    if (!display.Ready()) GTEST_SKIP() << "no display: " << display.Reason();
    // Opened at start; character 5 bought and selected.
    const Image img =
        MenuShot("babyrun-characters-shot",
                 R"({"PP": 10, "GarageOk": 10, "TotalCash": 1350, "Index": 5, "Disable_CH_5": 5})");
    ASSERT_TRUE(img.pixels);
    // Cells 220 units square, 26 apart, three to a row from y = 70 down; a point inside each
    // cell's upper-left corner, clear of its picture.
    const auto corner = [&img](int n) {
        const float x = -246.0f + 246.0f * float(n % 3), y = -40.0f - 246.0f * float(n / 3);
        return AtLayout(img, x - 88.0f, y + 88.0f);
    };
    const unsigned char* open = corner(0);
    const unsigned char* locked = corner(1);
    EXPECT_GT(open[0] + open[1] + open[2], 3 * 225) << "character 0 is not free and open";
    EXPECT_GT((open[0] + open[1] + open[2]) - (locked[0] + locked[1] + locked[2]), 3 * 60)
        << "character 1 is not locked";
    EXPECT_GT(corner(5)[0] + corner(5)[1] + corner(5)[2], 3 * 225) << "the bought character is locked";
    // The selection mark: a green frame along the top of cell 5, and on no other cell.
    EXPECT_TRUE(Greenish(AtLayout(img, 246.0f, -286.0f + 110.0f)));
    EXPECT_FALSE(Greenish(AtLayout(img, -246.0f, -40.0f + 110.0f)));
    // The big picture of the selected character above the grid.
    EXPECT_GT(ShareDifferent(img, 0.42f, 0.22f, 0.58f, 0.38f, img.At(0.05f, 0.3f)), 0.3f);
}

} // namespace
