/*
 * Lays out a label's glyph quads on demand and caches them together with the inputs they came
 * from. Glyphs compares font, size, text, pivot and alignment with the cached ones, and the
 * returned reference shows the new quads after the next rebuild.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/RenderWorld.h"

namespace engine {

Vec2 TextMesh::BlockSize(const FontAtlas& font) const { return font.Measure(text, EmSize()); }

const std::vector<GlyphQuad>& TextMesh::Glyphs(const FontAtlas& font) const {
    const float size = EmSize();
    const bool same = laidOutFont_ == &font && laidOutSize_ == size && laidOutText_ == text &&
                      laidOutPivot_ == pivot && laidOutAlign_ == alignment;
    if (same) return glyphs_;
    laidOutFont_ = &font;
    laidOutSize_ = size;
    laidOutText_ = text;
    laidOutPivot_ = pivot;
    laidOutAlign_ = alignment;
    glyphs_.clear();
    font.Layout(text, size, alignment, glyphs_);
    // The atlas puts the origin on each line's alignment edge at the block's vertical middle;
    // move the block so that the pivot point lands on the origin.
    const Vec2 block = font.Measure(text, size);
    // The x of the block's left edge as the atlas laid it out, relative to the origin.
    const float left = alignment == TextAlign::Left     ? 0.0f
                       : alignment == TextAlign::Center ? -block.x * 0.5f
                                                        : -block.x;
    // For a right-aligned block 4 wide and 2 high with pivot (0, 0), left is -4 and the shift is
    // (4, 1), which puts the lower-left corner on the origin.
    const Vec2 shift{-(left + pivot.x * block.x), -(-block.y * 0.5f + pivot.y * block.y)};
    for (GlyphQuad& q : glyphs_) {
        q.min += shift;
        q.max += shift;
    }
    return glyphs_;
}

void TextMesh::OnEnable() { RenderWorld::Get().texts.Add(this); }

void TextMesh::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->texts.Remove(this);
}

void TextMesh::Fields(FieldVisitor& v) {
    v("text", text);
    v("color", color);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("pivot", pivot);
    v("alignment", alignment);
}

} // namespace engine
