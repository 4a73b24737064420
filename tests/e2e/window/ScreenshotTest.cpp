// The real program in a real window: `babyrun --screenshot` renders a test level under a
// display (a private Xvfb when there is none) and the picture must be a real frame: not blank,
// the road up the middle, the snake in the lower part of the screen.

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

} // namespace
