#pragma once
// UiInputField: a one-line text field. A tap on it takes the keyboard (the platform's text
// input: what is typed, the editing keys, a phone's on-screen keyboard); Return or a tap
// anywhere else gives it back and ends the edit. The text is always valid UTF-8 of printable
// characters, at most `characterLimit` of them, whatever is typed or set; a blinking caret
// shows where the next character goes, and the placeholder shows while the field is empty.
//
// UiFactory::CreateInputField builds one with its parts: a UiButton on the same object (the
// tap), and the children "Text" (with the "Caret" under it, anchored at its left edge) and
// "Placeholder".

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace engine {

class UiImage;
class UiText;

class UiInputField : public ComponentT<UiInputField> {
public:
    // Designer fields.
    int characterLimit = 16; // characters (code points); 0 for no limit
    Ref<UiText> textComponent;
    Ref<UiText> placeholder;
    Ref<UiImage> caret;
    // Seconds of one blink of the caret (shown for the first half).
    float caretBlinkTime = 1.0f;
    // Called with the text when an edit ends (Return, or the keyboard given back).
    std::function<void(const std::string&)> onEndEdit;

    void Fields(FieldVisitor& v) override;

    const std::string& Text() const { return text_; }
    // Replaces the text, cleaned and cut to the limit; the caret goes to its end.
    void SetText(std::string_view text);
    // Byte index of the caret in Text(), always on a character boundary.
    size_t CaretIndex() const { return caret_; }

    bool IsFocused() const { return focused_; }
    // Takes the keyboard (the caret at the end of the text).
    void Focus();
    // Gives the keyboard back; ends the edit when the field had it.
    void Blur();

    // Reads the frame's typing and the taps elsewhere, and refreshes the parts.
    void Update() override;
    // A hidden field gives the keyboard back.
    void OnDisable() override;

private:
    void Apply(const TextEvent& event);
    void Insert(std::string_view typed);
    // Whether a press that began this frame landed off this field.
    bool PressedElsewhere(const InputState& input) const;
    void Refresh();
    // Where the caret goes, in the text label's own units from its left edge.
    float CaretOffset() const;

    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    // Unscaled time of the last edit or focus: the caret shows at once after one.
    double blinkFrom_ = 0.0;
};

} // namespace engine
