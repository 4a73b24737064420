/*
 * Reads the stored name only when enabled, so a name changed meanwhile appears at the next enable.
 */
#include "menu/NameBadge.h"

#include "menu/MenuStore.h"
#include "platform/ui/UiText.h"

void NameBadge::OnEnable() {
    const std::string name = MenuStore::Name();
    if (engine::UiText* text = label.Get()) text->text = name.empty() ? prompt : name;
}

void NameBadge::Fields(engine::FieldVisitor& v) {
    v("label", label);
    v("prompt", prompt);
}
