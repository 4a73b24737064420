#pragma once
// Shortcuts for building screens in code: each makes one interface object with its
// RectTransform and graphic, placed by an anchor point of the parent and an anchored position.

#include <functional>
#include <string>

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiImage.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class UiButton;
class UiInputField;
class UiSlider;
class UiText;

class UiFactory {
public:
    // The parent's centre, the default anchor.
    static constexpr Vec2 CENTER{0.5f, 0.5f};

    // A root object with a Canvas, in the active scene (or under `parent`).
    static Canvas* CreateCanvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
    // An empty rectangle: anchors and pivot at `anchor`, so `position` is measured from that
    // point of the parent.
    static RectTransform* CreateRect(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                     Vec2 anchor = CENTER);
    // A rectangle that fills its parent.
    static RectTransform* CreateStretched(std::string name, GameObject* parent, float inset = 0.0f);
    // A shape or icon.
    static UiImage* CreateImage(std::string name, GameObject* parent, UiShape shape, Rgba color,
                                Vec2 position, Vec2 size, Vec2 anchor = CENTER);
    static UiImage* CreateIcon(std::string name, GameObject* parent, std::string icon, Vec2 position,
                               Vec2 size, Vec2 anchor = CENTER);
    // A label, white by default.
    static UiText* CreateText(std::string name, GameObject* parent, std::string text, float fontSize,
                              Vec2 position, Vec2 size, Vec2 anchor = CENTER);
    // A pill button with a soft shadow and a centred label (its first child, "Label").
    // A slider: a dark track, its fill in `color` from the left end, a white knob; at full.
    static UiSlider* CreateSlider(std::string name, GameObject* parent, Rgba color, Vec2 position, Vec2 size,
                                  Vec2 anchor = CENTER);
    static UiButton* CreateButton(std::string name, GameObject* parent, std::string label, Rgba color,
                                  Vec2 position, Vec2 size, std::function<void()> onClick,
                                  Vec2 anchor = CENTER);
    // A one-line text field: a white rounded box with dark text, the grey placeholder and a
    // caret, taking the keyboard when tapped.
    static UiInputField* CreateInputField(std::string name, GameObject* parent, std::string placeholder,
                                          float fontSize, Vec2 position, Vec2 size, Vec2 anchor = CENTER);
};

} // namespace engine
