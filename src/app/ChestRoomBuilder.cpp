#include "app/ChestRoomBuilder.h"

#include "app/ScreenWidgets.h"
#include "art/core/UiPalette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ChestItemView.h"
#include "screens/ChestRoom.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

// Nine chests, three by three.
// The room from the top: the title and the keys in the top row (the keys left of the gem
// counter, on every phone shape), the best prize, the chests, the offer or hint, the way out.
constexpr Vec2 TITLE_AT{0.0f, -60.0f}; // from the top
constexpr Vec2 TITLE_BOX{820.0f, 120.0f};
constexpr float KEYS_Y = -225.0f; // from the top: level with the gem counter
constexpr float KEYS_X = -330.0f; // the first key; the others follow to the right
constexpr float KEY_PITCH = 140.0f;
constexpr float KEY_SIZE = 110.0f;
constexpr int GRID = 3;
constexpr float CELL = 280.0f;
constexpr float CHEST_SIZE = 250.0f;
constexpr float GRID_Y = -130.0f;
// Skin models: 1 m = 200 units inside a chest, 280 on the best-prize panel.
constexpr float CHEST_MODEL_METRE = 200.0f;
constexpr float PRIZE_MODEL_METRE = 170.0f;
constexpr Vec2 PRIZE_AT{0.0f, 440.0f};
constexpr Vec2 PRIZE_SIZE{560.0f, 260.0f};
constexpr Vec2 OFFER_AT{0.0f, -640.0f};
constexpr Vec2 CLOSE_AT{0.0f, -800.0f};

// One chest: 0 the best-prize glow, 1 the closed chest, 2 the gems, 3 the skin's slot.
void BuildChest(GameObject* wrapper, Vec2 at) {
    engine::UiImage* back = UiFactory::CreateImage("Chest", wrapper, engine::UiShape::RoundedRectangle,
                                                   UiPalette::CHEST_BACK, at, {CHEST_SIZE, CHEST_SIZE});
    GameObject* chest = back->GetGameObject();
    chest->AddComponent<engine::UiButton>();
    chest->AddComponent<ChestItemView>();

    engine::UiImage* glow =
        UiFactory::CreateImage("Special", chest, engine::UiShape::Circle, UiPalette::BEST_PRIZE_GLOW,
                               {0.0f, 0.0f}, {CHEST_SIZE, CHEST_SIZE});
    glow->raycastTarget = false;
    glow->GetGameObject()->SetActive(false);
    UiFactory::CreateIcon("Closed", chest, "chest", {0.0f, 0.0f}, {200.0f, 200.0f})->raycastTarget = false;

    GameObject* gems =
        UiFactory::CreateRect("GemGroup", chest, {0.0f, 0.0f}, {CHEST_SIZE, CHEST_SIZE})->GetGameObject();
    ScreenWidgets::Label("Gem", gems, "0", 66.0f, {0.0f, -65.0f}, {220.0f, 84.0f});
    UiFactory::CreateIcon("GemIcon", gems, "gem", {0.0f, 40.0f}, {120.0f, 120.0f})->raycastTarget = false;
    gems->SetActive(false);

    GameObject* item =
        UiFactory::CreateRect("ItemGroup", chest, {0.0f, 0.0f}, {CHEST_SIZE, CHEST_SIZE})->GetGameObject();
    ScreenWidgets::ModelSlot("Model", item, {0.0f, -110.0f}, CHEST_MODEL_METRE);
    item->SetActive(false);
}

GameObject* BuildChests(GameObject* canvas) {
    GameObject* wrapper =
        UiFactory::CreateRect("Chests", canvas, {0.0f, GRID_Y}, {CELL * GRID, CELL * GRID})->GetGameObject();
    for (int row = 0; row < GRID; ++row)
        for (int column = 0; column < GRID; ++column)
            BuildChest(wrapper, {float(column - 1) * CELL, float(1 - row) * CELL});
    return wrapper;
}

// The visit's best prize: the skin's large preview, or a heap of gems.
void BuildBestPrize(GameObject* canvas, ChestRoom& room) {
    engine::UiImage* panel = UiFactory::CreateImage("BestPrize", canvas, engine::UiShape::RoundedRectangle,
                                                    UiPalette::GLASS_PANEL, PRIZE_AT, PRIZE_SIZE);
    GameObject* back = panel->GetGameObject();
    ScreenWidgets::Label("Caption", back, "BEST PRIZE", 50.0f, {0.0f, 90.0f}, {500.0f, 64.0f});
    room.bestPrizeWraper = ScreenWidgets::ModelSlot("SkinPreview", back, {0.0f, -125.0f}, PRIZE_MODEL_METRE);
    GameObject* heap =
        UiFactory::CreateRect("GemsModel", back, {0.0f, -35.0f}, {500.0f, 180.0f})->GetGameObject();
    for (int i = 0; i < 3; ++i)
        UiFactory::CreateIcon("Gem", heap, "gem", {float(i - 1) * 120.0f, i == 1 ? 20.0f : -10.0f},
                              i == 1 ? Vec2{170.0f, 170.0f} : Vec2{130.0f, 130.0f});
    room.gemsModel = heap;
}

} // namespace

void ChestRoomBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = ScreenWidgets::Canvas("ChestRoomCanvas", UiPalette::CHEST_BACKDROP);
    auto* room = canvas->AddComponent<ChestRoom>();
    room->gemText = ScreenWidgets::GemCounter(canvas).count;
    ScreenWidgets::Label("Title", canvas, "OPEN THE CHESTS", 90.0f, TITLE_AT, TITLE_BOX, {0.5f, 1.0f});
    for (int i = 0; i < ChestRoom::KEYS_PER_VISIT; ++i)
        room->keys.emplace_back(UiFactory::CreateIcon("Key", canvas, "key",
                                                      {KEYS_X + float(i) * KEY_PITCH, KEYS_Y},
                                                      {KEY_SIZE, KEY_SIZE}, {0.5f, 1.0f}));
    BuildBestPrize(canvas, *room);
    room->chestWraper = BuildChests(canvas);

    room->guideText =
        ScreenWidgets::Label("Guide", canvas, "Tap a chest to open it", 60.0f, OFFER_AT, {900.0f, 90.0f})
            ->GetGameObject();
    const engine::Ref<ChestRoom> self = room;
    room->get3KeyButton = ScreenWidgets::Button("Get3Key", canvas, "+3 KEYS", ScreenAction::Collect, OFFER_AT,
                                                {460.0f, 130.0f}, [self] {
                                                    if (self) self->Get3Key();
                                                });
    room->closeButton = ScreenWidgets::Button("Close", canvas, "CONTINUE", ScreenAction::Skip, CLOSE_AT,
                                              {400.0f, 110.0f}, [self] {
                                                  if (self) self->Close();
                                              });
    ScreenWidgets::ModelCamera();
}
