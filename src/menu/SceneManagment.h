#pragma once
// SceneManagment: the front-end's name entry. The player types a name into its field;
// confirming an empty one shows the warning and keeps the panel open, otherwise the name is
// stored under "Name" and the main menu comes back.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class UiInputField;
} // namespace engine

class SceneManagment : public engine::ComponentT<SceneManagment> {
public:
    // Designer-set
    engine::Ref<engine::UiInputField> InputText;
    engine::Ref<engine::GameObject> WarningText;
    engine::Ref<engine::GameObject> MainMenu;
    engine::Ref<engine::GameObject> User_Name;
    // The last name taken from the field
    std::string NameText;

    // The field's text is taken (the end of an edit); the privacy notice counts as accepted.
    void NameInfo();
    // The confirm button: the name stored and the main menu shown, or the warning.
    void mainmenu();

    // Shown: the field starts from the stored name.
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
