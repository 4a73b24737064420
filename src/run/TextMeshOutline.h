#pragma once
// A dark outline for a 3D label: four dark copies of the label's text, offset up, down, left
// and right, and a copy in the label's colour over them. Labels are drawn in the order they
// were shown, so the label's own text is made invisible and its copy, shown last, draws on
// top. The copies follow the label's text, size and visibility.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Rgba.h"

namespace engine {
class TextMesh;
}

class TextMeshOutline : public engine::ComponentT<TextMeshOutline> {
public:
    // Makes the copies under the label's object (once).
    void Build();
    // Copies the label's text and size to the outline.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer values: offset of each copy in the label's local units, and its colour.
    float width = 0.03f;
    engine::Rgba color{0.12f, 0.10f, 0.22f, 1.0f};

private:
    engine::Ref<engine::TextMesh> label;
    std::array<engine::Ref<engine::TextMesh>, 5> copies; // four dark ones, then the front
};
