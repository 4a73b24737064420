/*
 * Exposes the label's designer fields and works out its unwrapped size and drawn font size.
 */
#include "platform/ui/UiText.h"

#include "platform/render/FontAtlas.h"

namespace engine {

void UiText::Fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
    v("shrinkToFit", shrinkToFit);
    v("bold", bold);
    v("outline", outline);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
    v("shadow", shadow);
    v("shadowColor", shadowColor);
    v("shadowOffset", shadowOffset);
    v("raycastTarget", raycastTarget);
}

// Bold, outline and shadow do not enter the measurement.
Vec2 UiText::PreferredSize() const { return FontAtlas::Shared().Measure(text, fontSize); }

float UiText::FittedFontSize(float width) const {
    // Wrapped text breaks into lines instead of shrinking.
    if (!shrinkToFit || wrap || width <= 0) return fontSize;
    const float natural = PreferredSize().x;
    // Size 48 with natural width 600 in 300 gives 24.
    return natural > width ? fontSize * width / natural : fontSize;
}

} // namespace engine
