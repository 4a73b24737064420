#include "run/NextLevelLabel.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/ui/UiText.h"

void NextLevelLabel::Refresh() {
    const engine::UiText* from = source.Get();
    engine::UiText* to = label.Get();
    if (!from || !to) return;
    const std::string& text = from->text;
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size()) return;
    // The level saturates at the largest int, and so does the next one shown.
    to->text = std::to_string(level < std::numeric_limits<int>::max() ? level + 1 : level);
}

void NextLevelLabel::Fields(engine::FieldVisitor& v) {
    v("source", source);
    v("label", label);
}
