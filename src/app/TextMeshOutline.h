#pragma once
// A dark outline for a 3D label: four dark copies of the label's text just behind it, offset
// up, down, left and right. The copies follow the label's text, size and visibility.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Rgba.h"

namespace engine {
class TextMesh;
}

class TextMeshOutline : public engine::ComponentT<TextMeshOutline> {
public:
    // Makes the dark copies under the label's object (once).
    void Build();
    // Copies the label's text and size to the outline.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer values: offset of each copy in the label's local units, and its colour.
    float width = 0.03f;
    engine::Rgba color{0.12f, 0.10f, 0.22f, 1.0f};

private:
    engine::Ref<engine::TextMesh> label;
    std::array<engine::Ref<engine::TextMesh>, 4> copies;
};
