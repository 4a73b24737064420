#pragma once
// The chest room, opened when a result screen closes with three keys held. Every tap on a
// chest spends a key and opens the chest on a prize: a few gems, or, at one random opening of
// the visit, the best prize (a skin not owned yet, or many gems). When the keys run out an
// offer of three more keys shows (twice per visit at most), and after three openings a close
// button.

#include <any>
#include <cstdint>
#include <vector>

#include "foundation/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "profile/PlayerSkin.h"
#include "screens/ChestItemView.h"

class SkinModel;
namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
} // namespace engine

class ChestRoom : public engine::ComponentT<ChestRoom> {
public:
    using ChestItemData = ChestItemView::ChestItemData;

    // A visit starts with exactly this many keys, and the offer adds as many.
    static constexpr int KEYS_PER_VISIT = 3;
    // Openings of one visit: the first keys and two offers.
    static constexpr int MAX_OPENINGS = 9;
    // The close button shows after this many openings.
    static constexpr int OPENINGS_BEFORE_CLOSE = 3;
    // The opening (from 0) that reveals the best prize is drawn from this range, both ends
    // included; at the last one no opening of the visit reveals it.
    static constexpr int BEST_PRIZE_FIRST = 4;
    static constexpr int BEST_PRIZE_LAST = 9;
    // Gems of the best prize: 5 to 10 hundreds. A skin prize's record carries 10, never paid.
    static constexpr int BEST_GEMS_MIN = 5;
    static constexpr int BEST_GEMS_MAX = 10;
    static constexpr int BEST_GEMS_UNIT = 100;
    static constexpr int SKIN_PRIZE_GEMS = 10;
    // Gems of any other chest: 1 to 5 fifties.
    static constexpr int GEMS_MIN = 1;
    static constexpr int GEMS_MAX = 5;
    static constexpr int GEMS_UNIT = 50;
    // Colours of a key image that is held and of one that is spent.
    static constexpr engine::Rgba KEY_HELD{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Rgba KEY_SPENT{0.0f, 0.0f, 0.0f, 0.2f};

    // The tap on a chest: spends a key and opens the chest on a prize ("Need more key" without).
    void OpenChest(ChestItemView& chest);
    // The offer's action: three more keys.
    void Get3Key();
    // Leaves the room for the next run.
    void Close();
    // Shows the offer, the close button and the hint as the keys and openings say.
    void RefreshButton();
    // Pays a prize into the profile: a skin prize unlocks the skin (no gems), any other adds
    // its gems.
    static void ClaimData(const ChestItemData& data);
    // Bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    // Collects the chests and binds their buttons.
    void Awake() override;
    // A new visit: three keys, the best prize drawn.
    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: where things are
    engine::Ref<engine::GameObject> chestWraper;     // parent of all chests
    engine::Ref<engine::GameObject> bestPrizeWraper; // the large preview of a skin best prize
    engine::Ref<engine::GameObject> gemsModel;       // the best-prize display for gems
    std::vector<engine::Ref<engine::UiImage>> keys;  // one image per key slot
    // Designer-set: controls and labels
    engine::Ref<engine::UiButton> get3KeyButton;
    engine::Ref<engine::UiButton> closeButton;
    engine::Ref<engine::UiText> gemText;
    engine::Ref<engine::GameObject> guideText;

    // Set by the room: the best prize of this visit and its previews
    engine::Ref<SkinModel> itemPreview;
    engine::Ref<SkinModel> itemPreviewMini;
    PlayerSkin rewardSkin = PlayerSkin::Default;
    ChestItemData bestPrize;
    // Set by the room: the chests and the visit's count
    std::vector<engine::Ref<ChestItemView>> chests;
    int32_t openCount = 0;
    int32_t bestPrizeIndex = 7;

private:
    // Draws the best prize: the reward skin when it has a model, gems otherwise.
    void DrawBestPrize();
    // Colours each key image as held or spent.
    void ColorKeys() const;
};
