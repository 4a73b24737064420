#pragma once
// One chest of the chest room. Its children, by position, make up the chest: 0 the marker of
// the best prize, 1 the closed chest, 2 the gem prize display (its child 0 carries the amount's
// label), 3 the skin prize display (its child 0 is where the prize model goes).

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "profile/PlayerSkin.h"

class ChestItemView : public engine::ComponentT<ChestItemView> {
public:
    // What a chest gives.
    struct ChestItemData {
        // Gems the chest gives
        int32_t gem = 0;
        // The skin it gives, with the model shown inside the opened chest
        std::optional<PlayerSkin> itemId;
        engine::Ref<engine::GameObject> itemPreview;

        // A skin prize has both a skin and its model; anything else pays gems.
        bool IsSkinPrize() const { return itemId.has_value() && static_cast<bool>(itemPreview); }
    };

    // Seconds the prize takes to pop out of an opened chest.
    static constexpr float REVEAL_TIME = 0.3f;

    // Prepares the chest, closed, for a prize; the marker shows for the best prize.
    void SetData(const ChestItemData& prize, bool isSpecial);
    // Opens the chest on its prize.
    void Open();

    // The parts of the chest (null when the chest lacks one).
    engine::GameObject* special() const;
    engine::GameObject* chest() const;
    engine::GameObject* gemGroup() const;
    engine::GameObject* itemGroup() const;
    engine::GameObject* gem() const;
    engine::GameObject* model() const;

    // The prize set last
    ChestItemData data;
};
