#include "run/Hud.h"

#include <string>

#include "art/core/UiPalette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/FinishGemCount.h"
#include "run/GameDebug.h"
#include "run/Gameplay.h"
#include "run/HitFeedback.h"
#include "run/NextLevelLabel.h"
#include "run/TextMeshOutline.h"
#include "snake/Character.h"

using engine::GameObject;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values ---

// The progress bar: its top edge 110 units below the top of the screen, above the sky.
constexpr float BAR_Y = -110.0f;
constexpr float BAR_HEIGHT = 28.0f;
// The level badges at the bar's ends, and the numbers in them.
constexpr float BADGE_SIZE = 104.0f;
constexpr float BADGE_GAP = 66.0f;
constexpr float BADGE_FONT = 56.0f;
constexpr float ARROW_SIZE = 64.0f;
// The gem counter's number, large enough to read at a glance while steering.
constexpr float GEM_FONT = 64.0f;
// Key slots under the gem counter.
constexpr float KEY_PANEL_Y = -345.0f;
constexpr float KEY_SLOT = 84.0f;
// The count over the snake: metres per em, and the outline's offset.
constexpr float COUNT_SIZE = 0.65f;
constexpr float COUNT_OUTLINE = 0.035f;
// Colour of the flash of a lost baby (its strength is the feedback's).
constexpr engine::Rgba HIT_FLASH{1.0f, 0.12f, 0.10f};
// The developer overlay draws over every screen.
constexpr int DEBUG_SORT_ORDER = 100;
constexpr Vec2 DEBUG_BUTTON{150.0f, 70.0f};
constexpr float DEBUG_BUTTON_FONT = 50.0f;

GameObject* Badge(const char* name, GameObject* bar, Vec2 at, Vec2 anchor, engine::UiText*& number) {
    engine::UiImage* disc = UiFactory::CreateImage(name, bar, engine::UiShape::Circle, UiPalette::LEVEL_BADGE,
                                                   at, {BADGE_SIZE, BADGE_SIZE}, anchor);
    disc->shadow = true;
    disc->raycastTarget = false;
    GameObject* object = disc->GetGameObject();
    UiFactory::CreateImage("Ring", object, engine::UiShape::Circle, UiPalette::HUD_FRAME, {0.0f, 0.0f},
                           {BADGE_SIZE - 14.0f, BADGE_SIZE - 14.0f})
        ->raycastTarget = false;
    UiFactory::CreateImage("Fill", object, engine::UiShape::Circle, UiPalette::LEVEL_BADGE, {0.0f, 0.0f},
                           {BADGE_SIZE - 24.0f, BADGE_SIZE - 24.0f})
        ->raycastTarget = false;
    number = UiFactory::CreateText("Number", object, "1", BADGE_FONT, {0.0f, 0.0f}, {BADGE_SIZE, BADGE_SIZE});
    number->shrinkToFit = true;
    StyleOverScene(*number);
    return object;
}

// The bar (the arrow's parent) is 610 units long; the arrow is anchored at its left end, so its
// x is the share of the level travelled. Hidden by the run until play starts.
void BuildProgressBar(GameObject* canvas, Gameplay& game) {
    const float length = Gameplay::PROGRESS_BAR_LENGTH;
    engine::RectTransform* bar =
        UiFactory::CreateRect("ProgressBar", canvas, {0.0f, BAR_Y}, {length, BAR_HEIGHT}, {0.5f, 1.0f});
    GameObject* barObject = bar->GetGameObject();
    const auto plain = [](engine::UiImage* image) { image->raycastTarget = false; };
    plain(UiFactory::CreateImage("Frame", barObject, engine::UiShape::Pill, UiPalette::HUD_FRAME,
                                 {0.0f, 0.0f}, {length + 14.0f, BAR_HEIGHT + 14.0f}));
    plain(UiFactory::CreateImage("Track", barObject, engine::UiShape::Pill, UiPalette::HUD_PANEL,
                                 {0.0f, 0.0f}, {length, BAR_HEIGHT}));
    engine::UiText* current = nullptr;
    engine::UiText* next = nullptr;
    Badge("LevelBadge", barObject, {-BADGE_GAP, 0.0f}, {0.0f, 0.5f}, current);
    Badge("NextLevelBadge", barObject, {BADGE_GAP, 0.0f}, {1.0f, 0.5f}, next);
    engine::UiImage* arrow = UiFactory::CreateIcon("ProgressArrow", barObject, "arrow", {0.0f, 0.0f},
                                                   {ARROW_SIZE, ARROW_SIZE}, {0.0f, 0.5f});
    arrow->color = UiPalette::HUD_PROGRESS;
    arrow->shadow = true;
    arrow->raycastTarget = false;
    auto* labels = barObject->AddComponent<NextLevelLabel>();
    labels->source = current;
    labels->label = next;
    game.progressArrow = arrow->GetComponent<engine::RectTransform>();
    game.levelProgressText = current;
}

// The run's key panel: faded out until a key is picked up; never in the way of a tap.
void BuildKeyPanel(GameObject* canvas, Gameplay& game) {
    GameObject* panel = BuildKeySlots(canvas, UiPalette::HUD_PANEL);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    game.keyGroup = group;
}

// The red flash of a lost baby fills the screen under the rest of the HUD; the feedback
// shakes the game camera's picture with it.
void BuildHitFeedback(GameObject* canvas, Gameplay& game) {
    auto* flash =
        UiFactory::CreateStretched("HitFlash", canvas)->GetGameObject()->AddComponent<engine::UiImage>();
    flash->color = {HIT_FLASH.r, HIT_FLASH.g, HIT_FLASH.b, 0.0f};
    flash->raycastTarget = false;
    flash->SetEnabled(false);
    auto* feedback = canvas->AddComponent<HitFeedback>();
    feedback->flash = flash;
    feedback->camera = game.Camera();
    feedback->snake = game.Character();
}

// The count over the snake: bigger, and outlined in dark like the interface's numbers.
void StyleCount(Gameplay& game) {
    Character* snake = game.Character();
    engine::TextMesh* count = snake ? snake->amountText.Get() : nullptr;
    if (!count) return;
    count->characterSize = COUNT_SIZE;
    auto* outline = count->GetGameObject()->AddComponent<TextMeshOutline>();
    outline->width = COUNT_OUTLINE;
    outline->Build();
}

// The developer overlay over everything else, hidden until F3: the frame time across the top
// in a font of 2% of the screen height, and the level buttons in the bottom corners.
void BuildDebugOverlay() {
    GameObject* root = GameObject::Create("GameDebug");
    auto* debug = root->AddComponent<GameDebug>();
    auto* canvas = UiFactory::CreateCanvas("DebugCanvas", DEBUG_SORT_ORDER, root);
    GameObject* panel = canvas->GetGameObject();
    const float fontSize = 0.02f * canvas->referenceResolution.y;
    engine::UiText* label =
        UiFactory::CreateText("FrameTime", panel, "", fontSize, {0.0f, -fontSize},
                              {canvas->referenceResolution.x, fontSize * 1.5f}, {0.5f, 1.0f});
    label->outline = true;
    const engine::Ref<GameDebug> owner = debug;
    const auto button = [&](const char* name, Vec2 corner, Vec2 at, void (GameDebug::*action)()) {
        const auto click = [owner, action] {
            if (GameDebug* d = owner.Get()) (d->*action)();
        };
        engine::UiButton* b =
            UiFactory::CreateButton(name, panel, name, UiPalette::HUD_PANEL, at, DEBUG_BUTTON, click, corner);
        if (auto* text = b->GetGameObject()->Child(0)->GetComponent<engine::UiText>())
            text->fontSize = DEBUG_BUTTON_FONT;
    };
    button("Prev", {0.0f, 0.0f}, {100.0f, 60.0f}, &GameDebug::Prev);
    button("Next", {1.0f, 0.0f}, {-100.0f, 60.0f}, &GameDebug::Next);
    debug->panel = panel;
    debug->label = label;
    panel->SetActive(false);
}

} // namespace

void StyleOverScene(engine::UiText& text) {
    text.bold = true;
    text.outline = true;
}

GameObject* BuildKeySlots(GameObject* canvas, engine::Rgba back) {
    const Vec2 size{KEY_SLOT * 3.0f + 40.0f, KEY_SLOT + 16.0f};
    GameObject* panel =
        UiFactory::CreateRect("KeyPanel", canvas, {HudStyle::GEM_PANEL_AT.x, KEY_PANEL_Y}, size, {1.0f, 1.0f})
            ->GetGameObject();
    UiFactory::CreateImage("Back", panel, engine::UiShape::Pill, back, {0.0f, 0.0f}, size)->raycastTarget =
        false;
    for (int k = 1; k <= 3; ++k) {
        GameObject* slot = UiFactory::CreateRect("Slot" + std::to_string(k), panel,
                                                 {float(k - 2) * KEY_SLOT, 0.0f}, {KEY_SLOT, KEY_SLOT})
                               ->GetGameObject();
        // Only a display: a tap on a key or a socket goes through (on the home screen it starts
        // the run).
        engine::UiImage* key =
            UiFactory::CreateIcon("Key", slot, "key", {0.0f, 0.0f}, {KEY_SLOT - 8.0f, KEY_SLOT - 8.0f});
        key->raycastTarget = false;
        key->GetGameObject()->SetActive(false);
        // An empty slot shows as a faint socket under the key.
        UiFactory::CreateImage("Socket", slot, engine::UiShape::Circle, UiPalette::KEY_SOCKET, {0.0f, 0.0f},
                               {KEY_SLOT - 30.0f, KEY_SLOT - 30.0f})
            ->raycastTarget = false;
    }
    return panel;
}

GemCounter BuildGemCounter(GameObject* canvas, engine::Rgba back) {
    GemCounter counter;
    const Vec2 size = HudStyle::GEM_PANEL_SIZE;
    counter.panel = UiFactory::CreateRect("GemPanel", canvas, HudStyle::GEM_PANEL_AT, size, {1.0f, 1.0f})
                        ->GetGameObject();
    engine::UiImage* plate =
        UiFactory::CreateImage("Back", counter.panel, engine::UiShape::Pill, back, {0.0f, 0.0f}, size);
    plate->shadow = true;
    plate->raycastTarget = false;
    counter.icon =
        UiFactory::CreateIcon("GemImage", counter.panel, "gem", {-size.x * 0.5f + size.y * 0.5f, 0.0f},
                              {size.y + 10.0f, size.y + 10.0f});
    counter.icon->raycastTarget = false;
    const Vec2 boxSize{size.x - size.y - 20.0f, size.y};
    GameObject* box =
        UiFactory::CreateRect("CountBox", counter.panel, {size.y * 0.5f, 0.0f}, boxSize)->GetGameObject();
    counter.count = UiFactory::CreateText("GlobalGemText", box, "0", GEM_FONT, {0.0f, 0.0f}, boxSize);
    counter.count->shrinkToFit = true;
    StyleOverScene(*counter.count);
    return counter;
}

void BuildHud(Gameplay& game) {
    GameObject* canvas = UiFactory::CreateCanvas("HUD")->GetGameObject();
    BuildHitFeedback(canvas, game);
    BuildProgressBar(canvas, game);
    const GemCounter gems = BuildGemCounter(canvas, UiPalette::HUD_PANEL);
    game.globalGemText = gems.count;
    game.gemImage = gems.icon;
    auto* finishCount = canvas->AddComponent<FinishGemCount>();
    finishCount->run = &game;
    finishCount->counter = gems.count;
    finishCount->icon = gems.icon;
    BuildKeyPanel(canvas, game);
    StyleCount(game);
    BuildDebugOverlay();
}
