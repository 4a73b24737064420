/*
 * Runs a character shop on top of stored integers. Awake puts starting values in place and reads
 * the cash, Start shows the stored choice and lifts the locks of bought characters, and Update
 * rereads the cash so that the labels and the price test in Buy follow the store. Buy and
 * Select_Char take a digit string, turn it into an index through Parse and write the outcome back
 * to the store.
 */
#include "menu/Character_Selection.h"

#include <string>

#include "menu/MenuScenes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace {

// A reference that resolves to no object is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Hides the rest while showing one; an index outside the array hides them all.
void ShowOnly(const Character_Selection::PerCharacter& objects, int shown) {
    for (size_t n = 0; n < objects.size(); ++n) Show(objects[n], int(n) == shown);
}

// "Character_Buy" holds this when written.
constexpr int CHARACTER_BUY_START = 2;

} // namespace

// Takes exactly one character: "8" gives 8, while "9", "10" and an empty name give -1.
int Character_Selection::Parse(std::string_view name) {
    if (name.size() != 1 || name[0] < '0' || name[0] >= char('0' + MenuStore::CHARACTERS)) return -1;
    return name[0] - '0';
}

void Character_Selection::ShowCash() {
    // Update calls this too, so a label is assigned only when its text differs.
    const std::string text = std::to_string(Total_Cash);
    for (const engine::Ref<engine::UiText>* label :
         {&T_Cash_Text_CH, &T_Cash_Text_Menu, &T_Cash_Text_Low_Cash})
        if (engine::UiText* t = label->Get(); t && t->text != text) t->text = text;
}

void Character_Selection::Awake() {
    if (MenuStore::Int(MenuKeys::CHARACTER_INDEX) == 0) MenuStore::SetInt(MenuKeys::CHARACTER_INDEX, 0);
    if (MenuStore::Int(MenuKeys::CHARACTER_BUY) == 0)
        MenuStore::SetInt(MenuKeys::CHARACTER_BUY, CHARACTER_BUY_START);
    Total_Cash = MenuStore::TotalCash();
    ShowCash();
}

void Character_Selection::Start() {
    i = MenuStore::Index();
    // Start only switches the chosen entries on; the others stay as the scene has them.
    Show(Selected_Character[size_t(i)], true);
    Show(Ch[size_t(i)], true);
    for (int n = 0; n < MenuStore::CHARACTERS; ++n)
        if (MenuStore::Bought(n)) Show(Disable_Character[size_t(n)], false);
}

void Character_Selection::Update() {
    Total_Cash = MenuStore::TotalCash();
    ShowCash();
}

void Character_Selection::Buy(std::string_view buy_Value) {
    if (Total_Cash <= Required_cash) {
        Show(NO_Money, true);
        return;
    }
    if (const int n = Parse(buy_Value); n >= 0) {
        Show(Disable_Character[size_t(n)], false);
        MenuStore::SetInt(MenuKeys::DisableKey(n), n);
    }
    // Adding the negative price yields the new total: 2500 becomes 1500.
    Total_Cash = MenuStore::Add(MenuKeys::TOTAL_CASH, -Required_cash);
    if (engine::UiText* t = T_Cash_Text_CH.Get()) t->text = std::to_string(Total_Cash);
}

// A name that does not parse keeps the former choice: i is unchanged, gets stored again and has
// its mark shown again.
void Character_Selection::Select_Char(std::string_view Char_Select) {
    if (const int n = Parse(Char_Select); n >= 0) {
        i = n;
        ShowOnly(Ch, n);
    }
    MenuStore::SetInt(MenuKeys::INDEX, i);
    ShowOnly(Selected_Character, i);
}

void Character_Selection::play_GamePlay() {
    Show(loadings, true);
    StartRoutine(PlayLater());
}

engine::Routine Character_Selection::PlayLater() {
    // Counted in real time, so a time scale of 0 does not hold it up.
    co_await engine::WaitForSecondsRealtime{PLAY_WAIT};
    // The front-end's build position 1: this game's level scene, on "Level Number".
    MenuScenes::LoadLevel();
}

void Character_Selection::Fields(engine::FieldVisitor& v) {
    // Field names carry the slot number: n = 3 gives "Ch3", "Disable_Character3" and
    // "Selected_Character3".
    for (size_t n = 0; n < Ch.size(); ++n) {
        const std::string index = std::to_string(n);
        v(("Ch" + index).c_str(), Ch[n]);
        v(("Disable_Character" + index).c_str(), Disable_Character[n]);
        v(("Selected_Character" + index).c_str(), Selected_Character[n]);
    }
    v("NO_Money", NO_Money);
    v("T_Cash_Text_CH", T_Cash_Text_CH);
    v("T_Cash_Text_Menu", T_Cash_Text_Menu);
    v("T_Cash_Text_Low_Cash", T_Cash_Text_Low_Cash);
    v("loadings", loadings);
    v("Total_Cash", Total_Cash);
    v("i", i);
}
