/*
 * Assembles interface objects in code, from plain rectangles up to buttons, sliders and text
 * fields. The simple creators make a game object, place its RectTransform and add one graphic; the
 * controls start from CreateImage and hang further parts below it as children. Creation order
 * matters, because later children are drawn over earlier ones. When the root object of a control
 * cannot be made, the result is null and no parts are added.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {
// Label size of a button, as a fraction of its height.
constexpr float BUTTON_LABEL_SIZE = 0.42f;
// Space kept clear around the label, as a fraction of the button's height.
constexpr float BUTTON_LABEL_INSET = 0.25f;
// Text field: the colours of its box, text, placeholder and caret, the text's inset from the
// box's left and right edges (a fraction of the height), and the caret's width.
constexpr Rgba FIELD_BOX{1.0f, 1.0f, 1.0f, 1.0f};
// Also colours the caret.
constexpr Rgba FIELD_TEXT{0.16f, 0.13f, 0.28f, 1.0f};
// The text colour at 0.4 alpha, so a hint looks fainter than typed text.
constexpr Rgba FIELD_PLACEHOLDER{0.16f, 0.13f, 0.28f, 0.4f};
// A field 100 high keeps 30 free on either side.
constexpr float FIELD_INSET = 0.3f;
constexpr float CARET_WIDTH = 5.0f;
// Slider: the track, and the knob's size as a multiple of the track's height.
constexpr Rgba SLIDER_TRACK{0.16f, 0.13f, 0.28f, 0.25f};
// A track 40 high gets a knob of 68, which stands out 14 above and below it.
constexpr float KNOB_SIZE = 1.7f;
} // namespace

Canvas* UiFactory::CreateCanvas(std::string name, int sortOrder, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

// Returns the RectTransform; callers reach the new object through it to add their graphic.
RectTransform* UiFactory::CreateRect(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                     Vec2 anchor) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    auto* rect = object->AddComponent<RectTransform>();
    // One value serves as both anchors and as the pivot, so position is measured between matching
    // points: anchor (0, 0.5) with position (10, 0) puts the left edge 10 units inside the
    // parent's left edge. With both anchors equal their span is zero, and size is the actual size.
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
    // White leaves the icon's own colours unchanged, as the texture is multiplied by the image
    // colour.
    UiImage* image =
        CreateImage(std::move(name), parent, UiShape::Icon, Rgba::White(), position, size, anchor);
    // The name is set only after creation, so the image is checked for null first.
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

// Builds a pill with a shadow as the body and a stretched child as the caption. The press look
// passes to the child through the draw walk, so the caption sinks and darkens with the body.
UiButton* UiFactory::CreateButton(std::string name, GameObject* parent, std::string label, Rgba color,
                                  Vec2 position, Vec2 size, std::function<void()> onClick, Vec2 anchor) {
    UiImage* image = CreateImage(std::move(name), parent, UiShape::Pill, color, position, size, anchor);
    if (!image) return nullptr;
    image->shadow = true;
    GameObject* object = image->GetGameObject();
    auto* button = object->AddComponent<UiButton>();
    button->onClick = std::move(onClick);
    // Inset and font size both follow the height: a 300 x 100 button gets a 250 x 50 label box and
    // a font size of 42.
    RectTransform* text = CreateStretched("Label", object, size.y * BUTTON_LABEL_INSET);
    auto* caption = text->GetGameObject()->AddComponent<UiText>();
    caption->text = std::move(label);
    caption->fontSize = size.y * BUTTON_LABEL_SIZE;
    caption->shrinkToFit = true;
    caption->shadow = true;
    return button;
}

// The track is the root and carries the slider; fill and knob are its children, the knob made last
// so that it lies on top.
UiSlider* UiFactory::CreateSlider(std::string name, GameObject* parent, Rgba color, Vec2 position, Vec2 size,
                                  Vec2 anchor) {
    UiImage* track =
        CreateImage(std::move(name), parent, UiShape::Pill, SLIDER_TRACK, position, size, anchor);
    if (!track) return nullptr;
    GameObject* object = track->GetGameObject();
    // Anchor and pivot sit at the middle of the left edge, so a change of width moves only the
    // right end of the fill.
    UiImage* fill = CreateImage("Fill", object, UiShape::Pill, color, {0.0f, 0.0f}, size, {0.0f, 0.5f});
    fill->raycastTarget = false;
    UiImage* knob = CreateImage("Knob", object, UiShape::Circle, Rgba::White(), {0.0f, 0.0f},
                                {size.y * KNOB_SIZE, size.y * KNOB_SIZE});
    knob->shadow = true;
    auto* slider = object->AddComponent<UiSlider>();
    // The slider must know both parts before the SetValue call below, which sets the starting
    // value of 1.
    slider->fill = fill->GetGameObject()->GetComponent<RectTransform>();
    slider->knob = knob->GetGameObject()->GetComponent<RectTransform>();
    slider->SetValue(1.0f);
    return slider;
}

// Combines a box, a button that takes the tap, and the field itself, then adds placeholder, text
// and caret as children.
UiInputField* UiFactory::CreateInputField(std::string name, GameObject* parent, std::string placeholder,
                                          float fontSize, Vec2 position, Vec2 size, Vec2 anchor) {
    UiImage* box =
        CreateImage(std::move(name), parent, UiShape::RoundedRectangle, FIELD_BOX, position, size, anchor);
    if (!box) return nullptr;
    box->shadow = true;
    // Derived from the height so that fields of different sizes keep the same look: 30 at a height
    // of 100.
    box->cornerRadius = size.y * 0.3f;
    GameObject* object = box->GetGameObject();
    auto* tap = object->AddComponent<UiButton>();
    // Focusing a field is no button press: no click, no sinking.
    tap->sharedClick = false;
    // A zero offset and a factor of 1 cancel out in the draw walk; the field still greys out when
    // it cannot be used.
    tap->pressedOffset = 0.0f;
    tap->pressedDarken = 1.0f;
    auto* field = object->AddComponent<UiInputField>();
    // Captures a Ref instead of the raw pointer and looks the field up at each tap, doing nothing
    // when the lookup gives null.
    tap->onClick = [field = Ref<UiInputField>(field)] {
        if (UiInputField* f = field.Get()) f->Focus();
    };

    const float inset = size.y * FIELD_INSET;
    // Makes one line of text across the box. It captures locals by reference, so it must not
    // outlive this call.
    const auto line = [&](const char* part, std::string text, Rgba color) {
        RectTransform* rect = CreateStretched(part, object);
        // Replaces the size delta that Stretch set, insetting the sides but not the height: a 400
        // x 100 box with inset 30 gives a 340 x 100 line.
        rect->sizeDelta = {-2.0f * inset, 0.0f};
        auto* label = rect->GetGameObject()->AddComponent<UiText>();
        label->text = std::move(text);
        label->fontSize = fontSize;
        label->color = color;
        label->alignment = TextAnchor::MiddleLeft;
        label->shrinkToFit = true;
        return label;
    };
    // Made before the text, so typed text is drawn over it.
    field->placeholder = line("Placeholder", std::move(placeholder), FIELD_PLACEHOLDER);
    UiText* text = line("Text", "", FIELD_TEXT);
    field->textComponent = text;
    // A child of the text object, anchored at its left edge, so the caret's x is measured from
    // where the text starts. At font size 50 it is 55 high.
    UiImage* caret = CreateImage("Caret", text->GetGameObject(), UiShape::Rectangle, FIELD_TEXT, {0.0f, 0.0f},
                                 {CARET_WIDTH, fontSize * 1.1f}, {0.0f, 0.5f});
    caret->raycastTarget = false;
    // Starts hidden: the draw walk skips an object that is not active.
    caret->GetGameObject()->SetActive(false);
    field->caret = caret;
    return field;
}

} // namespace engine
