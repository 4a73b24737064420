/*
 * Edits a line of UTF-8 text at a byte-indexed caret while the field holds the keyboard. Update
 * feeds the frame's text events through Apply, then looks for a press elsewhere, which ends the
 * edit as Submit does. Refresh copies the resulting state to the label, placeholder and caret, and
 * runs every frame so that the caret blinks.
 */
#include "platform/ui/UiInputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

size_t Limit(int characterLimit) { return characterLimit > 0 ? size_t(characterLimit) : 0; }

void WantText(bool wanted) {
    if (Engine* engine = Engine::Current()) engine->InputData().SetTextInputWanted(wanted);
}

} // namespace

void UiInputField::Fields(FieldVisitor& v) {
    v("characterLimit", characterLimit);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("caret", caret);
    v("caretBlinkTime", caretBlinkTime);
}

void UiInputField::SetText(std::string_view text) {
    // Cleaning can shorten the text, so the caret is taken from the stored result, not from the
    // argument.
    text_ = Utf8::Clean(text, Limit(characterLimit));
    caret_ = text_.size();
    Refresh();
}

void UiInputField::Focus() {
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
    blinkFrom_ = Time::UnscaledTime();
    WantText(true);
    Refresh();
}

void UiInputField::Blur() {
    if (!focused_) return;
    // Cleared before the handler runs, so a handler that calls Blur again returns at once and one
    // that calls Focus starts a new edit.
    focused_ = false;
    WantText(false);
    Refresh();
    // A copy: the handler may hide or destroy the field.
    if (!onEndEdit) return;
    const auto handler = onEndEdit;
    handler(text_);
}

// Gives the keyboard back without calling onEndEdit or touching the parts, unlike Blur.
void UiInputField::OnDisable() {
    if (!focused_) return;
    focused_ = false;
    WantText(false);
}

// A hit on a child, such as the label, counts as the field because the walk climbs through the
// parents; hitting nothing counts as elsewhere. While there are touches the mouse is ignored.
bool UiInputField::PressedElsewhere(const InputState& input) const {
    const auto offField = [this](Vec2 at) {
        const GameObject* hit = UiLayer::Get().Raycast(at);
        for (const GameObject* o = hit; o; o = o->Parent())
            if (o == GetGameObject()) return false;
        return true;
    };
    if (input.TouchCount() > 0) {
        for (int i = 0; i < input.TouchCount(); ++i)
            if (input.GetTouch(i).phase == TouchPhase::Began && offField(input.GetTouch(i).position))
                return true;
        return false;
    }
    return input.MouseButtonDown(0) && offField(input.MousePosition());
}

void UiInputField::Update() {
    if (focused_) {
        const InputState& input = Input::State();
        for (const TextEvent& event : input.TextEvents()) {
            Apply(event);
            // Submit ends the edit, so the frame's remaining events are dropped.
            if (!focused_) return;
        }
        if (PressedElsewhere(input)) {
            Blur();
            return;
        }
    }
    Refresh();
}

void UiInputField::Apply(const TextEvent& event) {
    using Kind = TextEvent::Kind;
    blinkFrom_ = Time::UnscaledTime();
    switch (event.kind) {
        case Kind::Insert:
            Insert(event.text);
            break;
        case Kind::Backspace:
            if (caret_ > 0) {
                // Erases a whole character: in "aé" the caret moves from byte 3 to byte 1 and two
                // bytes go.
                const size_t from = Utf8::Previous(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
            }
            break;
        case Kind::Delete:
            if (caret_ < text_.size()) text_.erase(caret_, Utf8::Next(text_, caret_) - caret_);
            break;
        case Kind::Left:
            caret_ = Utf8::Previous(text_, caret_);
            break;
        case Kind::Right:
            caret_ = Utf8::Next(text_, caret_);
            break;
        case Kind::Home:
            caret_ = 0;
            break;
        case Kind::End:
            caret_ = text_.size();
            break;
        case Kind::Submit:
            Blur();
            return;
    }
    Refresh();
}

void UiInputField::Insert(std::string_view typed) {
    const size_t limit = Limit(characterLimit);
    const size_t have = Utf8::Count(text_);
    // Must come before the subtraction: a full field would pass 0, which means no limit, and a
    // longer one would wrap around. With 14 of 16 characters used, 2 more fit.
    if (limit && have >= limit) return;
    const std::string clean = Utf8::Clean(typed, limit ? limit - have : 0);
    text_.insert(caret_, clean);
    caret_ += clean.size();
}

float UiInputField::CaretOffset() const {
    const UiText* label = textComponent.Get();
    if (!label) return 0.0f;
    const auto* rect = label->GetGameObject()->GetComponent<RectTransform>();
    const float width = rect ? rect->Rect().size.x : 0.0f;
    // Measuring at the label's fitted size keeps the caret beside the glyphs when the text is
    // shrunk to fit.
    const float size = label->FittedFontSize(width);
    const float offset = FontAtlas::Shared().Measure(std::string_view(text_).substr(0, caret_), size).x;
    return std::min(offset, width);
}

void UiInputField::Refresh() {
    if (UiText* label = textComponent.Get()) label->text = text_;
    if (UiText* hint = placeholder.Get()) hint->GetGameObject()->SetActive(text_.empty());
    UiImage* bar = caret.Get();
    if (!bar) return;
    const double since = Time::UnscaledTime() - blinkFrom_;
    // The floor keeps fmod from dividing by zero. With a period of 1 second the caret is lit from
    // 0 to 0.5 and dark until 1.
    const float period = std::max(caretBlinkTime, 0.01f);
    const bool lit = focused_ && std::fmod(since, double(period)) < double(period) * 0.5;
    bar->GetGameObject()->SetActive(lit);
    if (!lit) return;
    // The caret is a child of the label, anchored at its left edge.
    if (auto* rect = bar->GetGameObject()->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({CaretOffset(), 0.0f});
}

} // namespace engine
