/*
 * Takes the player's name from an input field and passes it through MenuStore, which cleans it.
 * NameInfo only copies the text and marks the privacy notice accepted; mainmenu is the step that
 * stores the name and leaves the panel.
 */
#include "menu/SceneManagment.h"

#include "menu/MenuStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiInputField.h"

namespace {
constexpr int ACCEPTED = 10;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void SceneManagment::NameInfo() {
    // Copies the raw text without storing it. The Name call below is made for its repair of a bad
    // stored value.
    if (const engine::UiInputField* field = InputText.Get()) NameText = field->Text();
    (void)MenuStore::Name();
    MenuStore::SetInt(MenuKeys::PP, ACCEPTED);
}

void SceneManagment::mainmenu() {
    // A missing field counts as an empty name, so it ends in the warning.
    const engine::UiInputField* field = InputText.Get();
    // A name of spaces only is no name either.
    const std::string typed = field ? field->Text() : std::string();
    if (typed.find_first_not_of(' ') == std::string::npos) {
        Show(WarningText, true);
        return;
    }
    Show(WarningText, false);
    // Keeps the cleaned and trimmed form that was stored, which can differ from the typed text.
    NameText = MenuStore::SetName(typed);
    engine::Log::Info("Name: " + MenuStore::Name());
    Show(User_Name, false);
    Show(MainMenu, true);
}

void SceneManagment::OnEnable() {
    if (engine::UiInputField* field = InputText.Get()) field->SetText(MenuStore::Name());
    Show(WarningText, false);
}

void SceneManagment::Fields(engine::FieldVisitor& v) {
    v("InputText", InputText);
    v("WarningText", WarningText);
    v("MainMenu", MainMenu);
    v("User_Name", User_Name);
    v("NameText", NameText);
}
