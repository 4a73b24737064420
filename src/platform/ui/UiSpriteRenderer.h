#pragma once
// UiSpriteRenderer: draws a Sprite filling its RectTransform, tinted by `color`. It takes no
// taps: what is under it, or the button around it, does.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"

namespace engine {

class Sprite;

class UiSpriteRenderer : public ComponentT<UiSpriteRenderer> {
public:
    // Set in code (sprites are made in code); template copies share it.
    std::shared_ptr<const Sprite> sprite;
    // Designer fields.
    Rgba color = Rgba::White(); // multiplies the sprite's colours; alpha fades it
    bool preserveAspect = true; // the sprite keeps its shape, centred in the rectangle

    void Fields(FieldVisitor& v) override;
};

} // namespace engine
