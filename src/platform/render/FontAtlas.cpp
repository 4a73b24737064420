/*
 * Bakes one font into a coverage bitmap at a single size, then measures, wraps and lays out UTF-8
 * text from the tables made during the bake. Glyph boxes, advances, kerning and line metrics are
 * stored in ems with y up, so Measure and Layout work in ems and multiply by the text size at the
 * end. Text passes through NextCodepoint and GlyphIndex in both WidthOf and Layout; the two must
 * add kerning and advance alike, or aligned lines would be off.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"

// The single-header rasteriser, compiled here and nowhere else. Its code is not ours, so its
// warnings are not ours either.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Symbols the game's texts use beyond ASCII and the Latin-1 letters (which have the
// multiplier sign of "X2" offers): the degree sign, the inverted marks, an ellipsis, a bullet,
// and a star, heart and tick for ratings and rewards.
constexpr uint32_t EXTRA_CODEPOINTS[] = {0x00B0, 0x00A1, 0x00BF, 0x2026, 0x2022, 0x2605, 0x2665, 0x2713};
// Stands for malformed UTF-8. It is not among the baked codepoints, so GlyphIndex turns it into
// the fallback glyph.
constexpr uint32_t REPLACEMENT = 0xFFFD;
// Space between glyphs in the atlas, so that filtering never bleeds a neighbour in, also from
// the smaller mipmap levels that text drawn at a quarter of the baked size samples.
constexpr int PADDING = 8;

// A file that cannot be opened gives an empty vector, which the constructor handles like a missing
// font.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Decodes the codepoint at i and moves i past it; i must be less than text.size(). The lead byte
// tells how many continuation bytes follow, each adding six bits: C3 A9 gives (0x03 << 6) | 0x29 =
// 0xE9. Malformed input moves i by one byte only, so loops over text always progress and pick up
// again at the next valid character.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // The last continuation byte would be at i + extra, so this must be checked before the loop
    // below reads it.
    if (i + size_t(extra) >= text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

// Baked on the first call and kept from then on. With no font file the path is empty, and the
// constructor logs it and leaves an atlas without glyphs.
const FontAtlas& FontAtlas::Shared() {
    static const FontAtlas ATLAS(FindFontFile().value_or(std::filesystem::path()));
    return ATLAS;
}

std::optional<std::filesystem::path> FontAtlas::FindFontFile() {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so the search
    // moves on to the asset folder.
    if (std::filesystem::exists(SYSTEM_FONT, ec)) return std::filesystem::path(SYSTEM_FONT);
    return AssetFiles::Find("Fonts/DejaVuSans-Bold", {".ttf"});
}

FontAtlas::FontAtlas(const std::filesystem::path& path) : pixels_(size_t(ATLAS_WIDTH) * ATLAS_HEIGHT, 0) {
    const std::vector<unsigned char> ttf = path.empty() ? std::vector<unsigned char>() : ReadBytes(path);
    if (ttf.empty()) {
        Log::Error(
            Format("Font not found: {0}", path.empty() ? std::string("DejaVuSans-Bold.ttf") : path.string()));
        return;
    }
    if (!Bake(ttf)) {
        Log::Error(Format("Font could not be baked: {0}", path));
        glyphs_.clear();
        return;
    }
    // Reached only after a complete bake; the failure paths return before it.
    version_ = 1;
}

bool FontAtlas::Bake(const std::vector<unsigned char>& ttf) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;

    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    // The Latin-1 letters, so that a typed name with accents reads as typed.
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
    // Codepoints the font lacks are left out, so they show as the fallback glyph at layout time.
    for (uint32_t c : EXTRA_CODEPOINTS)
        if (stbtt_FindGlyphIndex(&info, int(c)) != 0) codepoints.push_back(int(c));

    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size mean the em square rather than ascent to descent. That
    // matches the em scale used for the metrics and kerning below, and lets px turn baked pixels
    // into ems.
    range.font_size = STBTT_POINT_SIZE(BAKE_SIZE);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = int(codepoints.size());
    range.chardata_for_range = packed.data();

    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), ATLAS_WIDTH, ATLAS_HEIGHT, 0, PADDING, nullptr)) return false;
    // Gives 0 when some glyphs do not fit, which fails the bake; more codepoints, a larger
    // BAKE_SIZE or wider PADDING may need a larger atlas.
    const bool ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (!ok) return false;

    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * em;
    descent_ = float(descent) * em;
    lineHeight_ = float(ascent - descent + gap) * em;

    const float px = 1.0f / BAKE_SIZE;
    const Vec2 texel{1.0f / float(ATLAS_WIDTH), 1.0f / float(ATLAS_HEIGHT)};
    asciiIndex_.assign(128, -1);
    glyphs_.clear();
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.codepoint = uint32_t(codepoints[i]);
        // stb_truetype offsets grow downwards from the baseline, so y is negated and the two ends
        // swap: yoff -40 and yoff2 8 become a top of 40 px and a bottom of -8 px. The texture
        // coordinates keep the bitmap's row order.
        g.min = {p.xoff * px, -p.yoff2 * px};
        g.max = {p.xoff2 * px, -p.yoff * px};
        g.uvMin = {float(p.x0) * texel.x, float(p.y0) * texel.y};
        g.uvMax = {float(p.x1) * texel.x, float(p.y1) * texel.y};
        g.advance = p.xadvance * px;
        if (g.codepoint < 128) asciiIndex_[g.codepoint] = int(glyphs_.size());
        glyphs_.push_back(g);
    }
    // The question mark is in the ASCII range added above without a check, so this index is set
    // after each successful bake.
    fallback_ = asciiIndex_['?'];

    // Pair adjustments looked up once, so that laying out text never touches the font file.
    const size_t n = glyphs_.size();
    // Row is the left glyph, column the right one. At most 95 + 64 + 8 = 167 glyphs are baked, so
    // the table stays under 28,000 floats; it grows with the square of the glyph count.
    kerning_.assign(n * n, 0.0f);
    std::vector<int> fontGlyph(n);
    for (size_t i = 0; i < n; ++i) fontGlyph[i] = stbtt_FindGlyphIndex(&info, int(glyphs_[i].codepoint));
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            kerning_[a * n + b] = float(stbtt_GetGlyphKernAdvance(&info, fontGlyph[a], fontGlyph[b])) * em;
    return true;
}

// ASCII is a direct lookup and the rest a linear search, which suits a small glyph set. Control
// characters such as a tab have no entry and give the fallback.
int FontAtlas::GlyphIndex(uint32_t codepoint) const {
    if (codepoint < 128) {
        const int index = asciiIndex_[codepoint];
        return index >= 0 ? index : fallback_;
    }
    for (size_t i = 0; i < glyphs_.size(); ++i)
        if (glyphs_[i].codepoint == codepoint) return int(i);
    return fallback_;
}

float FontAtlas::Kerning(int left, int right) const {
    // A left index of -1 marks the start of a line, where there is nothing to kern against.
    if (left < 0 || right < 0) return 0;
    return kerning_[size_t(left) * glyphs_.size() + size_t(right)];
}

float FontAtlas::WidthOf(std::string_view text, size_t begin, size_t end) const {
    float width = 0;
    int previous = -1;
    for (size_t i = begin; i < end;) {
        const int g = GlyphIndex(NextCodepoint(text, i));
        if (g < 0) continue;
        width += Kerning(previous, g) + glyphs_[size_t(g)].advance;
        previous = g;
    }
    return width;
}

// Returns the line starting at begin; widths are in ems. The line covers begin to end, and next
// skips the newline or space it broke at, so that character is neither measured nor drawn.
FontAtlas::Line FontAtlas::NextLine(std::string_view text, size_t begin, float maxWidth) const {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    Line line{begin, end, end < text.size() ? end + 1 : end, WidthOf(text, begin, end)};
    if (maxWidth <= 0 || line.width <= maxWidth) return line;
    // Greedy wrap: the longest run of whole words that fits; a single word wider than the
    // line overflows rather than being cut.
    size_t lastBreak = std::string_view::npos;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] != ' ') continue;
        if (WidthOf(text, begin, i) > maxWidth) {
            // The first word alone is already too wide, so the break goes right after it.
            // Otherwise lastBreak still holds the last space that fitted.
            if (lastBreak == std::string_view::npos) lastBreak = i;
            break;
        }
        lastBreak = i;
    }
    if (lastBreak == std::string_view::npos || lastBreak == begin) return line;
    return {begin, lastBreak, lastBreak + 1, WidthOf(text, begin, lastBreak)};
}

// Calls f for each line in order, at least once even for empty text, which is why LineCount checks
// for that first. Text ending in a newline yields one more, empty line.
template <class F>
void FontAtlas::ForEachLine(std::string_view text, float maxWidth, F&& f) const {
    for (size_t pos = 0;;) {
        const Line line = NextLine(text, pos, maxWidth);
        f(line);
        if (line.end >= text.size()) return;
        pos = line.next;
    }
}

int FontAtlas::LineCount(std::string_view text, float maxWidth) const {
    int count = 0;
    if (!text.empty()) ForEachLine(text, maxWidth, [&](const Line&) { ++count; });
    return count;
}

Vec2 FontAtlas::Measure(std::string_view text, float size, float maxWidth) const {
    if (!Valid() || text.empty() || size <= 0) return {};
    float widest = 0;
    int lines = 0;
    // Wrapping compares ems, so the limit is divided by the size: 300 at size 30 is 10 ems. Zero
    // means no wrapping.
    ForEachLine(text, maxWidth > 0 ? maxWidth / size : 0, [&](const Line& line) {
        widest = std::max(widest, line.width);
        ++lines;
    });
    return {widest * size, float(lines) * lineHeight_ * size};
}

void FontAtlas::Layout(std::string_view text, float size, TextAlign align, std::vector<GlyphQuad>& out,
                       float maxWidth) const {
    if (!Valid() || text.empty() || size <= 0) return;
    const float wrap = maxWidth > 0 ? maxWidth / size : 0;
    // Each line box (ascent to descent) sits centred in its slot of the block.
    const int lines = LineCount(text, wrap);
    // Centres the block on y = 0. Two lines with height 1.2, ascent 0.9 and descent -0.2 get
    // baselines 0.6 - 0.35 = 0.25 and -0.95, so the line boxes are centred on 0.6 and -0.6.
    float baseline = (float(lines) - 1.0f) * lineHeight_ * 0.5f - (ascent_ + descent_) * 0.5f;
    ForEachLine(text, wrap, [&](const Line& line) {
        float pen = align == TextAlign::Left     ? 0.0f
                    : align == TextAlign::Center ? -line.width * 0.5f
                                                 : -line.width;
        // Kerning starts afresh on each line, as in WidthOf, so the pen ends at the measured
        // width.
        int previous = -1;
        for (size_t i = line.begin; i < line.end;) {
            const int gi = GlyphIndex(NextCodepoint(text, i));
            if (gi < 0) continue;
            const Glyph& g = glyphs_[size_t(gi)];
            pen += Kerning(previous, gi);
            previous = gi;
            // Glyphs without an area, such as a space, add no quad but still move the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                out.push_back({Vec2(pen + g.min.x, baseline + g.min.y) * size,
                               Vec2(pen + g.max.x, baseline + g.max.y) * size, g.uvMin, g.uvMax});
            }
            pen += g.advance;
        }
        baseline -= lineHeight_;
    });
}

} // namespace engine
