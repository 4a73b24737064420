/*
 * Presents the image's designer fields to a FieldVisitor, each under a key equal to its name.
 */
#include "platform/ui/UiImage.h"

namespace engine {

void UiImage::Fields(FieldVisitor& v) {
    v("color", color);
    v("shape", shape);
    v("cornerRadius", cornerRadius);
    v("icon", icon);
    v("preserveAspect", preserveAspect);
    v("shadow", shadow);
    v("raycastTarget", raycastTarget);
}

} // namespace engine
