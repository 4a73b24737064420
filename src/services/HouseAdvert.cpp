#include "services/HouseAdvert.h"

#include <cmath>
#include <string>
#include <utility>

#include "art/core/UiPalette.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Ads.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// The card's look, in canvas units of the 1080 x 1920 reference.
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vec2 CORNER_BADGE{110.0f, 110.0f};
constexpr float CORNER_GAP = 90.0f;

engine::UiText* Label(const char* name, GameObject* parent, std::string text, float size, Vec2 at, Vec2 box) {
    engine::UiText* label = UiFactory::CreateText(name, parent, std::move(text), size, at, box);
    label->bold = label->outline = true;
    return label;
}

// What the card advertises: the game itself, its babies, gems and stars.
void BuildPoster(GameObject* root) {
    GameObject* panel = UiFactory::CreateImage("Poster", root, engine::UiShape::RoundedRectangle,
                                               UiPalette::ADVERT_POSTER, {0.0f, 60.0f}, {900.0f, 1200.0f})
                            ->GetGameObject();
    Label("Title", panel, "BABY RUN", 150.0f, {0.0f, 420.0f}, {860.0f, 200.0f});
    Label("Tagline", panel, "Lead the babies home!", 60.0f, {0.0f, 270.0f}, {860.0f, 90.0f});
    const char* icons[] = {"heart", "gem", "star"};
    for (int i = 0; i < 3; ++i)
        UiFactory::CreateIcon(icons[i], panel, icons[i], {float(i - 1) * 260.0f, i == 1 ? 20.0f : -20.0f},
                              {220.0f, 220.0f});
    engine::UiImage* cta =
        UiFactory::CreateImage("PlayFree", panel, engine::UiShape::Pill, UiPalette::CALL_TO_ACTION,
                               {0.0f, -380.0f}, {560.0f, 150.0f});
    cta->shadow = true;
    Label("Label", cta->GetGameObject(), "PLAY FREE", 70.0f, {0.0f, 0.0f}, {520.0f, 120.0f});
}

} // namespace

HouseAdvert::~HouseAdvert() {
    // The card may outlive this provider until the end of the frame: its button must not call
    // back into it.
    if (engine::UiButton* button = closeButton.Get()) button->onClick = nullptr;
    TakeDown();
}

void HouseAdvert::ShowRewarded(RewardClosed closed) {
    TakeDown();
    if (!Open()) {
        // No card can be built (no engine running): the advert ends unwatched at once.
        if (closed) closed(false);
        return;
    }
    pendingClosed = std::move(closed);
}

void HouseAdvert::ShowInterstitial() {
    if (Showing() || !Open()) return;
    if (!Ads::ShuttingDown())
        if (Ads* ads = Ads::Instance()) ads->HandleOnAdOpened(this, {});
}

bool HouseAdvert::Showing() const { return static_cast<bool>(card); }

int HouseAdvert::SecondsLeft() const { return Showing() ? int(std::ceil(secondsLeft)) : 0; }

engine::UiButton* HouseAdvert::CloseButton() const { return Showing() ? closeButton.Get() : nullptr; }

bool HouseAdvert::Open() {
    if (!engine::Engine::Current()) return false;
    engine::Canvas* canvas = UiFactory::CreateCanvas("HouseAdvert", SORT_ORDER);
    if (!canvas) return false;
    GameObject* root = canvas->GetGameObject();
    engine::DontDestroyOnLoad(root);
    // The backdrop takes every tap: nothing under the card can be pressed while it is up.
    UiFactory::CreateStretched("Backdrop", root)->GetGameObject()->AddComponent<engine::UiImage>()->color =
        UiPalette::ADVERT_BACKDROP;
    BuildPoster(root);
    // Players should always know an advert from the game.
    UiFactory::CreateText("Tag", root, "ADVERT", 40.0f, {0.0f, -CORNER_GAP}, {300.0f, 60.0f}, {0.5f, 1.0f})
        ->color = UiPalette::QUIET_TEXT;

    engine::UiImage* badge =
        UiFactory::CreateImage("Countdown", root, engine::UiShape::Circle, UiPalette::BADGE,
                               {-CORNER_GAP, -CORNER_GAP}, CORNER_BADGE, TOP_RIGHT);
    countdownText = Label("Seconds", badge->GetGameObject(), "", 64.0f, {0.0f, 0.0f}, CORNER_BADGE);

    engine::UiImage* close = UiFactory::CreateImage("Close", root, engine::UiShape::Circle, UiPalette::BADGE,
                                                    {CORNER_GAP, -CORNER_GAP}, CORNER_BADGE, TOP_LEFT);
    close->shadow = true;
    UiFactory::CreateIcon("Icon", close->GetGameObject(), "close", {0.0f, 0.0f}, {64.0f, 64.0f})
        ->raycastTarget = false;
    closeButton = close->GetGameObject()->AddComponent<engine::UiButton>();
    closeButton->onClick = [this] { Finish(false); };
    card = root;

    Tick(DURATION);
    // On the card, so it dies with it; on real time, so no time scale holds the advert.
    countdown = engine::Tween::Float(DURATION, 0.0f, DURATION, [this](float left) { Tick(left); })
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true)
                    .SetTarget(root)
                    .OnComplete([this] { Finish(true); });
    return true;
}

void HouseAdvert::Finish(bool watched) {
    RewardClosed closed = std::move(pendingClosed);
    pendingClosed = nullptr;
    TakeDown();
    if (closed) closed(watched);
}

void HouseAdvert::TakeDown() {
    countdown.Kill();
    countdown = {};
    secondsLeft = 0;
    pendingClosed = nullptr;
    // A second press in the frame the card goes away finds nothing pending and does nothing.
    if (GameObject* root = card.Get()) engine::Destroy(root);
    card.Reset();
    closeButton.Reset();
    countdownText.Reset();
}

void HouseAdvert::Tick(float left) {
    secondsLeft = left;
    if (engine::UiText* text = countdownText.Get()) text->text = std::to_string(int(std::ceil(left)));
}
