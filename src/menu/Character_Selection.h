#pragma once
// Character_Selection: the front-end's character selection. Nine characters: the first is
// free, the others cost 1000 of the front-end's cash ("TotalCash") each. The one chosen is
// remembered under "Index" and dresses the snake in the front-end's levels. Characters are
// named by the strings "0" to "8".

#include <array>
#include <cstdint>
#include <string_view>

#include "menu/MenuStore.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine

class Character_Selection : public engine::ComponentT<Character_Selection> {
public:
    using PerCharacter = std::array<engine::Ref<engine::GameObject>, MenuStore::CHARACTERS>;
    // Real seconds of the loading panel before the game.
    static constexpr float PLAY_WAIT = 2.0f;

    // Designer-set: the nine character displays, their lock overlays ("Disable_Character0"
    // to "Disable_Character8") and selection marks, the panel shown when the cash does not
    // suffice, the cash labels and the loading panel.
    PerCharacter Ch;
    PerCharacter Disable_Character;
    PerCharacter Selected_Character;
    engine::Ref<engine::GameObject> NO_Money;
    engine::Ref<engine::UiText> T_Cash_Text_CH;
    engine::Ref<engine::UiText> T_Cash_Text_Menu;
    engine::Ref<engine::UiText> T_Cash_Text_Low_Cash;
    engine::Ref<engine::GameObject> loadings;

    // The cash total as last read, the price of a character, the character last selected.
    int32_t Total_Cash = 0;
    const int32_t Required_cash = 1000;
    int32_t i = 0; // the character last selected, 0 to 8 (stored as "Index")

    void Buy(std::string_view buy_Value);
    void Select_Char(std::string_view Char_Select);
    // Leaves for the game after the loading panel.
    void play_GamePlay();

    // Creation: the unread keys when absent, the cash labels.
    void Awake() override;
    // First frame: the selected character shown and marked, the bought ones unlocked.
    void Start() override;
    // The cash labels follow the store.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Character n of the decimal string "0" to "8", or -1.
    static int Parse(std::string_view name);
    void ShowCash();
    engine::Routine PlayLater();
};
