#pragma once
// The smaller mipmap levels of an image, made on the CPU: each level halves the one above
// down to 1 x 1, every texel the mean of the two-by-two block it covers. Made here rather than
// by the driver, because a software renderer compiles blit shaders for glGenerateMipmap at
// start-up (a tenth of a second per atlas), and because this runs on any thread. Colour
// images are averaged by coverage (each colour weighted by its alpha), so that the transparent
// black around an icon does not darken its edges in the smaller levels.

#include <cstdint>
#include <vector>

namespace engine {

class MipChain {
public:
    // One level: width x height texels, rows from the top, tightly packed.
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    MipChain() = default;
    // Levels 1 and on of a width x height image with `channels` bytes per texel (1, or 4 for
    // RGBA with straight alpha). Empty for a 1 x 1 image, another channel count or too few
    // pixels.
    static MipChain Build(const std::vector<uint8_t>& image, int width, int height, int channels);

    // The levels, largest first (level 1 of the texture is Levels()[0]).
    const std::vector<Level>& Levels() const { return levels_; }
    bool Empty() const { return levels_.empty(); }

private:
    std::vector<Level> levels_;
};

} // namespace engine
