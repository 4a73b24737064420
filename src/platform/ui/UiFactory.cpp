#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {
// Label size of a button, as a fraction of its height.
constexpr float kButtonLabelSize = 0.42f;
// Space kept clear around the label, as a fraction of the button's height.
constexpr float kButtonLabelInset = 0.25f;
} // namespace

Canvas* UiFactory::CreateCanvas(std::string name, int sortOrder, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

RectTransform* UiFactory::CreateRect(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                     Vec2 anchor) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    auto* rect = object->AddComponent<RectTransform>();
    rect->Set(anchor, anchor, anchor, position, size);
    return rect;
}

RectTransform* UiFactory::CreateStretched(std::string name, GameObject* parent, float inset) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch(inset);
    return rect;
}

UiImage* UiFactory::CreateImage(std::string name, GameObject* parent, UiShape shape, Rgba color,
                                Vec2 position, Vec2 size, Vec2 anchor) {
    RectTransform* rect = CreateRect(std::move(name), parent, position, size, anchor);
    if (!rect) return nullptr;
    auto* image = rect->GetGameObject()->AddComponent<UiImage>();
    image->shape = shape;
    image->color = color;
    return image;
}

UiImage* UiFactory::CreateIcon(std::string name, GameObject* parent, std::string icon, Vec2 position,
                               Vec2 size, Vec2 anchor) {
    UiImage* image =
        CreateImage(std::move(name), parent, UiShape::Icon, Rgba::White(), position, size, anchor);
    if (image) image->icon = std::move(icon);
    return image;
}

UiText* UiFactory::CreateText(std::string name, GameObject* parent, std::string text, float fontSize,
                              Vec2 position, Vec2 size, Vec2 anchor) {
    RectTransform* rect = CreateRect(std::move(name), parent, position, size, anchor);
    if (!rect) return nullptr;
    auto* label = rect->GetGameObject()->AddComponent<UiText>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    return label;
}

UiButton* UiFactory::CreateButton(std::string name, GameObject* parent, std::string label, Rgba color,
                                  Vec2 position, Vec2 size, std::function<void()> onClick, Vec2 anchor) {
    UiImage* image = CreateImage(std::move(name), parent, UiShape::Pill, color, position, size, anchor);
    if (!image) return nullptr;
    image->shadow = true;
    GameObject* object = image->GetGameObject();
    auto* button = object->AddComponent<UiButton>();
    button->onClick = std::move(onClick);
    RectTransform* text = CreateStretched("Label", object, size.y * kButtonLabelInset);
    auto* caption = text->GetGameObject()->AddComponent<UiText>();
    caption->text = std::move(label);
    caption->fontSize = size.y * kButtonLabelSize;
    caption->shrinkToFit = true;
    caption->shadow = true;
    return button;
}

} // namespace engine
