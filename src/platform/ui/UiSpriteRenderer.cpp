/*
 * Hands the designer fields to a FieldVisitor under their names.
 */
#include "platform/ui/UiSpriteRenderer.h"

namespace engine {

void UiSpriteRenderer::Fields(FieldVisitor& v) {
    v("color", color);
    v("preserveAspect", preserveAspect);
}

} // namespace engine
