#pragma once
// UiText: a text label inside its RectTransform, in the game's font. Text over the 3D view
// reads best white with an outline or a shadow.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"

namespace engine {

// Where the text block sits inside the rectangle.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class UiText : public ComponentT<UiText> {
public:
    // Designer fields.
    std::string text;
    float fontSize = 48.0f; // em size in canvas units
    Rgba color = Rgba::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;        // break lines at spaces to fit the rectangle's width
    bool shrinkToFit = false; // scale the font down when the text is wider than the rectangle
    bool bold = false;        // heavier strokes on top of the bold font
    // Legibility over the 3D view.
    bool outline = false;
    Rgba outlineColor{0.12f, 0.10f, 0.22f, 1.0f};
    float outlineWidth = 4.0f; // canvas units
    bool shadow = false;
    Rgba shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    Vec2 shadowOffset{0.0f, -5.0f}; // canvas units
    bool raycastTarget = false;     // labels let taps through unless asked otherwise

    void Fields(FieldVisitor& v) override;

    // Size of the text block at the font size, unwrapped.
    Vec2 PreferredSize() const;
    // The font size the text is drawn at inside a rectangle of `width` (shrinkToFit applied).
    float FittedFontSize(float width) const;
};

} // namespace engine
