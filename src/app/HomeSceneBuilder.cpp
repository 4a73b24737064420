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
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/Hud.h"
#include "screens/HomeScene.h"
#include "screens/KeySlots.h"
#include "screens/SettingsPanel.h"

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
// The settings: a gear in the lower right corner, level with the menu pill.
constexpr Vec2 SETTINGS_AT{-36.0f, 60.0f};
constexpr float SETTINGS_SIZE = 130.0f;
// The dialogs over the home screen: the sound settings and the no-ads question.
// Their cards stand a little high, clear of the hint under them on every phone shape.
constexpr Vec2 CARD_AT{0.0f, 80.0f};
constexpr Vec2 SETTINGS_CARD{800.0f, 660.0f};
constexpr Vec2 NO_ADS_CARD{820.0f, 600.0f};
constexpr float ROW_FONT = 54.0f;
constexpr Vec2 SLIDER_SIZE{600.0f, 36.0f};
constexpr Vec2 CARD_BUTTON{320.0f, 120.0f};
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

// The chest keys held, in the slots under the gem total.
void BuildKeys(GameObject* canvas) {
    GameObject* panel = BuildKeySlots(canvas, UiPalette::HUD_PANEL_SOLID);
    auto* slots = panel->AddComponent<KeySlots>();
    for (size_t k = 1; k < panel->ChildCount(); ++k) slots->keys.emplace_back(panel->Child(k)->Child(0));
}

// The control asks first (NoAdsQuestion): adverts go for good. Once off, the control goes.
engine::UiButton* BuildNoAds(GameObject* canvas) {
    engine::UiButton* button = UiFactory::CreateButton("NoAds", canvas, "", UiPalette::NO_ADS_BACK, NO_ADS_AT,
                                                       {NO_ADS_SIZE, NO_ADS_SIZE}, {}, {0.0f, 1.0f});
    GameObject* object = button->GetGameObject();
    UiFactory::CreateIcon("Icon", object, "noads", {0.0f, 0.0f}, {NO_ADS_SIZE - 20.0f, NO_ADS_SIZE - 20.0f})
        ->raycastTarget = false;
    const Profile* profile = Profile::Instance();
    if (profile && profile->NoAds()) object->SetActive(false);
    return button;
}

// The question the no-ads control asks before switching the adverts off.
void BuildNoAdsQuestion(GameObject* canvas, HomeScene& home, engine::UiButton& noAds) {
    const engine::Ref<HomeScene> screen = &home;
    const engine::Ref<GameObject> control = noAds.GetGameObject();
    GameObject* card = ScreenWidgets::Dialog("NoAdsQuestion", canvas, "NO ADS", NO_ADS_CARD, CARD_AT);
    const engine::Ref<GameObject> question = card->Parent();
    ScreenWidgets::CardText("Question", card,
                            "No more adverts between levels, for good? The offers you choose to watch stay.",
                            ROW_FONT, {0.0f, 10.0f}, {NO_ADS_CARD.x - 120.0f, 200.0f});
    ScreenWidgets::Button("TurnOff", card, "TURN OFF", ScreenAction::Collect, {-180.0f, -190.0f}, CARD_BUTTON,
                          [screen, control, question] {
                              if (HomeScene* s = screen.Get()) s->OnNoAds();
                              if (GameObject* c = control.Get()) c->SetActive(false);
                              if (GameObject* q = question.Get()) q->SetActive(false);
                          });
    ScreenWidgets::Button("Keep", card, "KEEP ADS", ScreenAction::Skip, {180.0f, -190.0f}, CARD_BUTTON,
                          [question] {
                              if (GameObject* q = question.Get()) q->SetActive(false);
                          });
    question->SetActive(false);
    noAds.onClick = [question] {
        if (GameObject* q = question.Get()) q->SetActive(true);
    };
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

// The sound settings: a card with the effects and the music volumes, opened by a gear.
void BuildSettings(GameObject* canvas, engine::UiButton& gear) {
    GameObject* card = ScreenWidgets::Dialog("Settings", canvas, "SETTINGS", SETTINGS_CARD, CARD_AT);
    GameObject* dialog = card->Parent();
    auto* settings = dialog->AddComponent<SettingsPanel>();
    settings->panel = dialog;
    const auto row = [card](const char* name, const char* label, float y) {
        ScreenWidgets::CardText(name, card, label, ROW_FONT, {0.0f, y + 70.0f}, {SLIDER_SIZE.x, 70.0f})
            ->alignment = engine::TextAnchor::MiddleLeft;
        return UiFactory::CreateSlider(std::string(name) + "Slider", card, UiPalette::CARD_BAND, {0.0f, y},
                                       SLIDER_SIZE);
    };
    settings->effects = row("Effects", "SOUND EFFECTS", 35.0f);
    settings->music = row("Music", "MUSIC", -125.0f);
    const engine::Ref<SettingsPanel> panel = settings;
    ScreenWidgets::Button("Done", card, "DONE", ScreenAction::Collect, {0.0f, -250.0f}, CARD_BUTTON, [panel] {
        if (SettingsPanel* p = panel.Get()) p->Close();
    });
    dialog->SetActive(false);
    gear.onClick = [panel] {
        if (SettingsPanel* p = panel.Get()) p->Open();
    };
}

} // namespace

void HomeSceneBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = UiFactory::CreateCanvas("HomeCanvas", SORT_ORDER)->GetGameObject();
    auto* home = canvas->AddComponent<HomeScene>();
    BuildLevelTitle(canvas, *home);
    BuildGemTotal(canvas, *home);
    BuildKeys(canvas);
    ScreenWidgets::TapHint(canvas);
    BuildMenuButton(canvas);
    engine::UiButton* noAds = BuildNoAds(canvas);
    engine::UiButton* gear = ScreenWidgets::IconButton("SettingsButton", canvas, "gear", ScreenAction::Choose,
                                                       SETTINGS_AT, SETTINGS_SIZE, {}, {1.0f, 0.0f});
    // The dialogs last, over everything else on the screen.
    BuildNoAdsQuestion(canvas, *home, *noAds);
    BuildSettings(canvas, *gear);
}
