#pragma once
// TextMesh: a text label in the 3D world (the count over the snake, the balloon's "X2", the
// numbers on a colour wall). It lies in its object's local x-y plane, reading along +x with
// +y up, and shows its front towards -z: an object turned like the camera faces it. A
// MeshRenderer on the same object tints it with its first material's colour and hides it
// when disabled, so code that fades a label through its renderer works.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"

namespace engine {

// How the lines of a block line up with each other.
enum class TextAlignment : uint8_t { Left, Center, Right };

class TextMesh : public ComponentT<TextMesh> {
public:
    // Height in local units of one line at this font size and character size.
    float LineHeight() const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // What it says; '\n' breaks lines.
    std::string text;
    Rgba color = Rgba::White();

    // Size: a line is fontSize / 10 × characterSize local units high (the defaults give
    // lines 1 unit high); lines are lineSpacing line heights apart.
    int fontSize = 10;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;

    // The point of the text block that sits at the object's origin, in fractions of the
    // block from its lower-left corner ((0.5, 0.5): the middle), and how lines line up.
    Vec2 pivot{0.5f, 0.5f};
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
