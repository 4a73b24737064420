#pragma once
// UiImage: a coloured shape or icon filling its RectTransform. Shapes are drawn from a
// distance field, so corners stay smooth at any size; icons come from UiIcons.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"

namespace engine {

enum class UiShape : uint8_t {
    Rectangle,
    RoundedRectangle, // corners of `cornerRadius`
    Circle,           // the largest circle centred in the rectangle
    Pill,             // fully rounded ends
    Icon,             // the UiIcons picture named by `icon`
};

class UiImage : public ComponentT<UiImage> {
public:
    // Designer fields.
    Rgba color = Rgba::White(); // multiplies the icon's colours; alpha fades it
    UiShape shape = UiShape::Rectangle;
    float cornerRadius = 24.0f; // canvas units, RoundedRectangle only
    std::string icon;           // UiIcons name, Icon only
    bool preserveAspect = true; // icons keep their square shape inside the rectangle
    bool shadow = false;        // a soft drop shadow under the shape
    bool raycastTarget = true;  // counts as an interface control under the pointer

    void Fields(FieldVisitor& v) override;

    // Shows the named icon.
    void SetIcon(std::string name) {
        shape = UiShape::Icon;
        icon = std::move(name);
    }
};

} // namespace engine
