#pragma once
// TextMesh: a text label in the 3D world (the count over the snake, the balloon's "X2", the
// numbers on a colour wall). It lies in its object's local x-y plane, reading along +x with
// +y up, and shows its front towards -z: an object turned like the camera faces it. A
// MeshRenderer on the same object tints it with its first material's colour and hides it
// when disabled, so code that fades a label through its renderer works.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/render/FontAtlas.h"

namespace engine {

class TextMesh : public ComponentT<TextMesh> {
public:
    // Em size of the font in local units: fontSize / 10 × characterSize.
    float EmSize() const { return float(fontSize) / 10.0f * characterSize; }
    // The glyph quads of the text in local units, placed by pivot and alignment; laid out
    // again only after the text or its size or placement changed.
    const std::vector<GlyphQuad>& Glyphs(const FontAtlas& font) const;
    // Size of the text block in local units.
    Vec2 BlockSize(const FontAtlas& font) const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // What it says; '\n' breaks lines.
    std::string text;
    Rgba color = Rgba::White();

    // Size: the font's em is fontSize / 10 × characterSize local units (the defaults give
    // an em of 1 unit, capitals about 0.7 units high).
    int fontSize = 10;
    float characterSize = 1.0f;

    // The point of the text block that sits at the object's origin, in fractions of the
    // block from its lower-left corner ((0.5, 0.5): the middle), and how lines line up.
    Vec2 pivot{0.5f, 0.5f};
    TextAlign alignment = TextAlign::Center;

private:
    // The last layout and what it was made from.
    mutable std::vector<GlyphQuad> glyphs_;
    mutable std::string laidOutText_;
    mutable float laidOutSize_ = -1.0f;
    mutable Vec2 laidOutPivot_;
    mutable TextAlign laidOutAlign_ = TextAlign::Center;
    mutable const FontAtlas* laidOutFont_ = nullptr;
};

} // namespace engine
