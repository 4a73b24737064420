#include "app/HomeSceneBuilder.h"

#include "app/ScreenWidgets.h"
#include "art/core/UiPalette.h"
#include "menu/MenuScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/Hud.h"
#include "screens/HomeScene.h"

using engine::GameObject;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values ---

// Over the HUD of the game scene, under the result screens.
constexpr int SORT_ORDER = 10;
// "LEVEL n" at the top, below the row of the no-ads control and the gem total with the keys
// under it.
constexpr Vec2 LEVEL_AT{0.0f, -450.0f};
constexpr Vec2 LEVEL_SIZE{900.0f, 170.0f};
constexpr float LEVEL_FONT = 130.0f;
// The no-ads control: a round badge at the top left, level with the gem total.
constexpr Vec2 NO_ADS_AT{36.0f, -205.0f};
constexpr float NO_ADS_SIZE = 150.0f;
// The way into the menu front-end: a pill in the lower left corner, clear of the hint.
constexpr Vec2 MENU_AT{36.0f, 60.0f};
constexpr Vec2 MENU_SIZE{300.0f, 120.0f};

void BuildLevelTitle(GameObject* canvas, HomeScene& home) {
    engine::UiText* title =
        UiFactory::CreateText("LevelText", canvas, "LEVEL 1", LEVEL_FONT, LEVEL_AT, LEVEL_SIZE, {0.5f, 1.0f});
    title->shrinkToFit = true;
    title->shadow = true;
    StyleOverScene(*title);
    home.levelText = title;
}

// Laid exactly over the run's gem counter, opaque, so the screen shows one counter.
void BuildGemTotal(GameObject* canvas, HomeScene& home) {
    const GemCounter gems = BuildGemCounter(canvas, UiPalette::HUD_PANEL_SOLID);
    home.globalGemText = gems.count;
}

// The control disappears once used: adverts are off for good.
void BuildNoAds(GameObject* canvas, HomeScene& home) {
    const engine::Ref<HomeScene> screen = &home;
    engine::UiButton* button = UiFactory::CreateButton("NoAds", canvas, "", UiPalette::NO_ADS_BACK, NO_ADS_AT,
                                                       {NO_ADS_SIZE, NO_ADS_SIZE}, {}, {0.0f, 1.0f});
    GameObject* object = button->GetGameObject();
    const engine::Ref<GameObject> control = object;
    button->onClick = [screen, control] {
        if (HomeScene* s = screen.Get()) s->OnNoAds();
        if (GameObject* c = control.Get()) c->SetActive(false);
    };
    UiFactory::CreateIcon("Icon", object, "noads", {0.0f, 0.0f}, {NO_ADS_SIZE - 20.0f, NO_ADS_SIZE - 20.0f})
        ->raycastTarget = false;
    const Profile* profile = Profile::Instance();
    if (profile && profile->NoAds()) object->SetActive(false);
}

// Opens the menu front-end's main menu in place of the game.
void BuildMenuButton(GameObject* canvas) {
    engine::UiButton* button = ScreenWidgets::Button("MenuButton", canvas, "MENU", ScreenAction::Choose,
                                                     MENU_AT, MENU_SIZE, [] { MenuScenes::LoadMenu(); });
    auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    GameObject* object = button->GetGameObject();
    const float icon = MENU_SIZE.y * 0.62f;
    UiFactory::CreateIcon("Coin", object, "cash", {-MENU_SIZE.x * 0.5f + icon * 0.75f, 0.0f}, {icon, icon})
        ->raycastTarget = false;
    if (GameObject* label = object->FindChild("Label", false)) {
        auto* labelRect = label->GetComponent<engine::RectTransform>();
        labelRect->SetAnchoredPosition({icon * 0.5f, 0.0f});
        labelRect->sizeDelta.x -= icon;
    }
}

} // namespace

void HomeSceneBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = UiFactory::CreateCanvas("HomeCanvas", SORT_ORDER)->GetGameObject();
    auto* home = canvas->AddComponent<HomeScene>();
    BuildLevelTitle(canvas, *home);
    BuildGemTotal(canvas, *home);
    BuildNoAds(canvas, *home);
    ScreenWidgets::TapHint(canvas);
    BuildMenuButton(canvas);
}
