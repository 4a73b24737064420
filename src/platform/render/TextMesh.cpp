#include "platform/render/TextMesh.h"

#include "platform/render/RenderWorld.h"

namespace engine {

float TextMesh::LineHeight() const { return float(fontSize) / 10.0f * characterSize; }

void TextMesh::OnEnable() { RenderWorld::Get().texts.Add(this); }

void TextMesh::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->texts.Remove(this);
}

void TextMesh::Fields(FieldVisitor& v) {
    v("text", text);
    v("color", color);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("lineSpacing", lineSpacing);
    v("pivot", pivot);
    v("alignment", alignment);
}

}  // namespace engine
