#include "platform/gl/MipChain.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// A level being read: its texels and size.
struct Source {
    const uint8_t* pixels;
    int width;
    int height;
};

// Mean of four bytes, rounded to nearest.
uint8_t Mean(unsigned sum) { return uint8_t((sum + 2) / 4); }

// The four texels of the block under texel (x, y) of the next level; an edge of one texel
// repeats itself, and an odd last row or column is left out, as drivers do.
std::array<size_t, 4> Block(const Source& from, int x, int y) {
    const int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
    const int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
    const auto at = [&from](int cx, int cy) { return size_t(cy) * size_t(from.width) + size_t(cx); };
    return {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
}

void HalveCoverage(const Source& from, uint8_t* out, int x, int y) {
    unsigned sum = 0;
    for (size_t i : Block(from, x, y)) sum += from.pixels[i];
    *out = Mean(sum);
}

void HalveColour(const Source& from, uint8_t* out, int x, int y) {
    unsigned alpha = 0;
    std::array<unsigned, 3> weighted{};
    std::array<unsigned, 3> plain{};
    for (size_t i : Block(from, x, y)) {
        const uint8_t* texel = from.pixels + i * 4;
        alpha += texel[3];
        for (size_t c = 0; c < 3; ++c) {
            weighted[c] += unsigned(texel[c]) * texel[3];
            plain[c] += texel[c];
        }
    }
    for (size_t c = 0; c < 3; ++c) {
        // A block with no coverage at all keeps its plain mean: nothing shows it anyway.
        out[c] = alpha > 0 ? uint8_t((weighted[c] + alpha / 2) / alpha) : Mean(plain[c]);
    }
    out[3] = Mean(alpha);
}

MipChain::Level Halve(const Source& from, int channels) {
    MipChain::Level to;
    to.width = std::max(1, from.width / 2);
    to.height = std::max(1, from.height / 2);
    to.pixels.resize(size_t(to.width) * size_t(to.height) * size_t(channels));
    const auto halve = channels == 1 ? HalveCoverage : HalveColour;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            halve(from, &to.pixels[(size_t(y) * size_t(to.width) + size_t(x)) * size_t(channels)], x, y);
    return to;
}

} // namespace

MipChain MipChain::Build(const std::vector<uint8_t>& image, int width, int height, int channels) {
    MipChain chain;
    if (channels != 1 && channels != 4) return chain;
    if (width <= 0 || height <= 0 || image.size() < size_t(width) * size_t(height) * size_t(channels))
        return chain;
    Source above{image.data(), width, height};
    while (above.width > 1 || above.height > 1) {
        chain.levels_.push_back(Halve(above, channels));
        const Level& made = chain.levels_.back();
        above = {made.pixels.data(), made.width, made.height};
    }
    return chain;
}

} // namespace engine
