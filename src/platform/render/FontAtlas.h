#pragma once
// The game's one font (DejaVu Sans Bold) baked once into a one-channel coverage atlas, with
// text measurement and glyph quads for a string. The interface text and the 3D text labels
// both draw from it; sizes are em sizes in whatever unit the caller works in (canvas units,
// metres), the quads come out in that same unit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Vec2.h"

namespace engine {

// Horizontal placement of each line relative to the layout origin.
enum class TextAlign : uint8_t { Left, Center, Right };

// One glyph to draw: a rectangle (y up) and its part of the atlas (v grows downwards in the
// atlas image, so uvMin is the top-left texel corner of the glyph).
struct GlyphQuad {
    Vec2 min;
    Vec2 max;
    Vec2 uvMin;
    Vec2 uvMax;
};

class FontAtlas {
public:
    // Em size, in atlas pixels, the glyphs are rasterised at: big enough that the large
    // numbers of the HUD stay sharp when drawn above it, small enough to fit one atlas.
    static constexpr float BAKE_SIZE = 96.0f;
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int ATLAS_HEIGHT = 1024;

    // The shared atlas, baked on first use from the system font or assets/Fonts/.
    static const FontAtlas& Shared();
    // Bakes the font file at `path`; an atlas that failed to load is empty but usable
    // (measurements are zero, no quads).
    explicit FontAtlas(const std::filesystem::path& path);
    // Where the font is found: the system's DejaVu Sans Bold, else a copy under assets/Fonts/.
    static std::optional<std::filesystem::path> FindFontFile();

    // Whether a font was loaded and baked.
    bool Valid() const { return !glyphs_.empty(); }

    // Width of the widest line and height of all lines of `text` at em size `size`; with
    // maxWidth > 0 lines are wrapped at spaces to fit it.
    Vec2 Measure(std::string_view text, float size, float maxWidth = 0) const;
    // Appends the quads of `text` to `out`. The origin is on the alignment edge of each line
    // (left edge, centre or right edge) and at the vertical middle of the whole block, y up.
    // Characters the atlas lacks are drawn as '?'; '\n' starts a new line.
    void Layout(std::string_view text, float size, TextAlign align, std::vector<GlyphQuad>& out,
                float maxWidth = 0) const;
    // Distance between two baselines at em size `size`.
    float LineHeight(float size) const { return lineHeight_ * size; }

    // The atlas image for the renderer: Width() x Height() bytes of coverage, row 0 at the top.
    int Width() const { return ATLAS_WIDTH; }
    int Height() const { return ATLAS_HEIGHT; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the pixels change (the renderer uploads again); the shared atlas is
    // baked once, so its version stays 1.
    uint32_t Version() const { return version_; }

private:
    // One baked glyph, metrics in em units (y up from the baseline).
    struct Glyph {
        uint32_t codepoint = 0;
        Vec2 min;
        Vec2 max;
        Vec2 uvMin;
        Vec2 uvMax;
        float advance = 0;
    };
    // A line of a laid-out block: the bytes it covers, where the next line starts, and its
    // width in em units.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        size_t next = 0;
        float width = 0;
    };

    bool Bake(const std::vector<unsigned char>& ttf);
    int GlyphIndex(uint32_t codepoint) const;
    float Kerning(int left, int right) const;
    // The next line of `text` starting at byte `begin`, wrapped to maxWidth (em units, 0: none).
    Line NextLine(std::string_view text, size_t begin, float maxWidth) const;
    float WidthOf(std::string_view text, size_t begin, size_t end) const;
    int LineCount(std::string_view text, float maxWidth) const;
    // Calls f(line) for each line of `text` in order (text must not be empty).
    template <class F>
    void ForEachLine(std::string_view text, float maxWidth, F&& f) const;

    // Baked glyphs: ASCII by code, the few extra symbols after them.
    std::vector<Glyph> glyphs_;
    std::vector<int> asciiIndex_; // codepoint < 128 -> glyph index, -1 when missing
    std::vector<float> kerning_;  // glyphs x glyphs pair adjustments, em units
    int fallback_ = -1;           // the '?' glyph

    // Vertical metrics in em units.
    float lineHeight_ = 1.2f;
    float ascent_ = 0.9f;
    float descent_ = -0.25f;

    // The atlas image.
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 0;
};

// The next Unicode code point of UTF-8 `text` at byte `i`; advances `i`. Malformed bytes
// read as U+FFFD, one byte at a time.
uint32_t NextCodepoint(std::string_view text, size_t& i);

} // namespace engine
