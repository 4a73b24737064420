#include "app/HomeSceneBuilder.h"

#include "art/core/UiPalette.h"
#include "platform/core/Ease.h"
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
// The hint in the lower part of the screen, below the snake, and its hand.
constexpr Vec2 HINT_AT{0.0f, 300.0f};
constexpr float HINT_FONT = 84.0f;
constexpr float HINT_PULSE = 1.08f;
constexpr float HINT_PULSE_TIME = 0.6f;
constexpr Vec2 HAND_AT{0.0f, 480.0f};
constexpr float HAND_SIZE = 170.0f;
constexpr float HAND_SWING = 150.0f;
constexpr float HAND_SWING_TIME = 0.8f;
// The no-ads control: a round badge at the top left, level with the gem total.
constexpr Vec2 NO_ADS_AT{36.0f, -205.0f};
constexpr float NO_ADS_SIZE = 150.0f;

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

// "TAP TO PLAY" pulses; the hand swipes left and right under it. Neither takes taps.
void BuildHint(GameObject* canvas) {
    engine::UiText* hint = UiFactory::CreateText("TapToPlay", canvas, "TAP TO PLAY", HINT_FONT, HINT_AT,
                                                 {900.0f, 130.0f}, {0.5f, 0.0f});
    StyleOverScene(*hint);
    GameObject* hintObject = hint->GetGameObject();
    engine::Tween::Scale(hintObject, HINT_PULSE, HINT_PULSE_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(hintObject);

    engine::UiImage* hand = UiFactory::CreateIcon("Hand", canvas, "hand", {HAND_AT.x - HAND_SWING, HAND_AT.y},
                                                  {HAND_SIZE, HAND_SIZE}, {0.5f, 0.0f});
    hand->raycastTarget = false;
    GameObject* handObject = hand->GetGameObject();
    engine::Tween::LocalMoveX(handObject, HAND_AT.x + HAND_SWING, HAND_SWING_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(handObject);
}

} // namespace

void HomeSceneBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = UiFactory::CreateCanvas("HomeCanvas", SORT_ORDER)->GetGameObject();
    auto* home = canvas->AddComponent<HomeScene>();
    BuildLevelTitle(canvas, *home);
    BuildGemTotal(canvas, *home);
    BuildNoAds(canvas, *home);
    BuildHint(canvas);
}
