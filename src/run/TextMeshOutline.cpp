#include "run/TextMeshOutline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"

namespace {
// Behind the label: its front faces -z, so the dark copies sit a little towards +z.
constexpr float BEHIND = 0.01f;
} // namespace

void TextMeshOutline::Build() {
    if (copies[0]) return;
    label = GetComponent<engine::TextMesh>();
    if (!label) return;
    const engine::Vec3 offsets[5] = {
        {width, 0, BEHIND}, {-width, 0, BEHIND}, {0, width, BEHIND}, {0, -width, BEHIND}, {0, 0, 0}};
    const engine::Rgba front = label->color;
    for (size_t i = 0; i < copies.size(); ++i) {
        const bool last = i + 1 == copies.size();
        engine::GameObject* object = engine::GameObject::Create(last ? "Front" : "Outline", GetGameObject());
        object->GetTransform().SetLocalPosition(offsets[i]);
        auto* copy = object->AddComponent<engine::TextMesh>();
        copy->color = last ? front : color;
        copies[i] = copy;
    }
    // The label keeps its text (the snake writes it) but no longer draws it.
    label->color.a = 0.0f;
    Update();
}

void TextMeshOutline::Update() {
    const engine::TextMesh* source = label.Get();
    if (!source) return;
    for (const auto& ref : copies) {
        engine::TextMesh* copy = ref.Get();
        if (!copy) continue;
        // Compared first, so a steady count costs no string copy.
        if (copy->text != source->text) copy->text = source->text;
        copy->fontSize = source->fontSize;
        copy->characterSize = source->characterSize;
        copy->pivot = source->pivot;
        copy->alignment = source->alignment;
    }
}

void TextMeshOutline::Fields(engine::FieldVisitor& v) {
    v("width", width);
    v("color", color);
}
