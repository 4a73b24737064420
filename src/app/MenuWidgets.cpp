/*
 * Makes the parts that the menu screens share: the sky and its camera, full-screen panels,
 * buttons, counters, character pictures and the sound sources. Most functions wrap UiFactory or
 * ScreenWidgets, set what the menu wants different and return the new object for the caller to
 * connect. Panel is the base of the screens: it lays down an opaque sky that catches taps, then
 * hides itself, and LoadingPanel adds its animation on top. The movements are endless
 * back-and-forth tweens bound to the object they move.
 */
#include "app/MenuWidgets.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/ScreenWidgets.h"
#include "art/baby/ArtCharacters.h"
#include "art/core/UiPalette.h"
#include "menu/carSprite.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSpriteRenderer.h"
#include "platform/ui/UiText.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference) ---

// The shapes floating behind the panels: where, how big, their colour and how they drift.
struct Shape {
    // The lowest point of the movement, measured from the canvas centre.
    Vec2 at;
    float size = 0.0f;
    Rgba color;
    // How far the shape rises above its place: the first one moves between y = 700 and 740.
    float drift = 0.0f;
    // Seconds for one way; up and down again takes twice as long, 6.2 for the first shape.
    float period = 0.0f;
};
// No two periods are equal, so the shapes do not rise and fall in step. Low alpha, 0.18 to 0.25,
// keeps them faint.
constexpr Shape SHAPES[] = {
    {{-430.0f, 700.0f}, 150.0f, {1.0f, 1.0f, 1.0f, 0.22f}, 40.0f, 3.1f},
    {{380.0f, 560.0f}, 230.0f, {1.0f, 0.85f, 0.35f, 0.25f}, 55.0f, 3.7f},
    {{-300.0f, -250.0f}, 110.0f, {0.45f, 0.90f, 1.0f, 0.25f}, 35.0f, 2.9f},
    {{450.0f, -520.0f}, 180.0f, {1.0f, 1.0f, 1.0f, 0.18f}, 45.0f, 4.3f},
    {{-470.0f, -820.0f}, 210.0f, {1.0f, 0.55f, 0.75f, 0.25f}, 50.0f, 3.4f},
    {{120.0f, 860.0f}, 90.0f, {0.55f, 1.0f, 0.65f, 0.25f}, 30.0f, 2.6f},
};
// The cash counter's pill.
constexpr Vec2 CASH_SIZE{300.0f, 100.0f};
constexpr float CASH_FONT = 60.0f;
// The loading panel: the character, the word and its dots.
constexpr float LOADING_CHARACTER = 420.0f;
// Higher and quicker than the hop of an ordinary picture: 60 units in 0.35 seconds, against 0.06 *
// 420 = 25.2 in 0.6.
constexpr float LOADING_HOP = 60.0f;
constexpr float LOADING_HOP_TIME = 0.35f;
constexpr float DOT_SIZE = 34.0f;
constexpr float DOT_TIME = 0.3f;
// The back arrow.
constexpr Vec2 BACK_AT{36.0f, -45.0f};
constexpr float BACK_SIZE = 130.0f;
// A character's picture hops this high, this often.
constexpr float PICTURE_HOP = 0.06f; // of its size
constexpr float PICTURE_HOP_TIME = 0.6f;
// Volume of the click.
constexpr float CLICK_VOLUME = 0.8f;

// The sky as a picture: its top colour fading down to the horizon, for panels that must hide
// what is behind them. Made once.
std::shared_ptr<const engine::Sprite> SkySprite() {
    // The static local runs the lambda on the first call only; later panels share the same sprite.
    static const std::shared_ptr<const engine::Sprite> SKY = [] {
        constexpr int HEIGHT = 256;
        std::vector<uint8_t> rgba;
        for (int y = 0; y < HEIGHT; ++y) {
            // Dividing by HEIGHT - 1 makes the last row exactly the horizon colour: row 0 gives 0,
            // row 51 gives 0.2 and row 255 gives 1.
            const float t = float(y) / float(HEIGHT - 1);
            const Rgba c{
                UiPalette::MENU_SKY_TOP.r + (UiPalette::MENU_SKY_HORIZON.r - UiPalette::MENU_SKY_TOP.r) * t,
                UiPalette::MENU_SKY_TOP.g + (UiPalette::MENU_SKY_HORIZON.g - UiPalette::MENU_SKY_TOP.g) * t,
                UiPalette::MENU_SKY_TOP.b + (UiPalette::MENU_SKY_HORIZON.b - UiPalette::MENU_SKY_TOP.b) * t,
                1.0f};
            // The colour changes only from row to row, so four equal pixels across are enough: 4 *
            // 256 * 4 = 4096 bytes. Channels have to lie between 0 and 1, as a larger value would
            // wrap in the byte.
            for (int x = 0; x < 4; ++x)
                for (const float v : {c.r, c.g, c.b, c.a}) rgba.push_back(uint8_t(std::lround(v * 255.0f)));
        }
        return engine::Sprite::Create("MenuSky", 4, HEIGHT, rgba);
    }();
    return SKY;
}

} // namespace

engine::UiButton* MenuWidgets::Button(const char* name, GameObject* parent, const char* label,
                                      ScreenAction action, Vec2 at, Vec2 size,
                                      std::function<void()> onClick) {
    engine::UiButton* button =
        ScreenWidgets::Button(name, parent, label, action, at, size, std::move(onClick));
    // The one difference from the button of the game's screens: the menu has its own click source.
    button->sharedClick = false;
    return button;
}

engine::UiButton* MenuWidgets::RoundButton(const char* name, GameObject* parent, const char* icon,
                                           ScreenAction action, Vec2 at, float size,
                                           std::function<void()> onClick, Vec2 anchor) {
    engine::UiButton* button =
        ScreenWidgets::IconButton(name, parent, icon, action, at, size, std::move(onClick), anchor);
    button->sharedClick = false;
    return button;
}

void MenuWidgets::MenuSky() {
    // These are shared settings, not objects of the scene, so the values stay until something else
    // sets them.
    engine::RenderSettings& look = engine::RenderSettings::Get();
    look.fog = false;
    look.skyHorizonColor = UiPalette::MENU_SKY_HORIZON;
    look.skyTopColor = UiPalette::MENU_SKY_TOP;
    // Looking up a little, so the sky runs from its horizon at the bottom to its top.
    GameObject* object = GameObject::Create("MenuCamera");
    object->GetTransform().SetRotation(engine::Quat::Euler(-25.0f, 0.0f, 0.0f));
    // The scene's sky is seen through this camera; the panels bring a picture of the same two
    // colours.
    object->AddComponent<engine::Camera>()->isMain = true;
}

// Used for the canvas itself and once more for each panel, because a panel's opaque sky covers the
// shapes behind it.
void MenuWidgets::FloatingShapes(GameObject* parent) {
    GameObject* group = UiFactory::CreateStretched("FloatingShapes", parent)->GetGameObject();
    for (const Shape& s : SHAPES) {
        engine::UiImage* blob =
            UiFactory::CreateImage("Shape", group, engine::UiShape::Circle, s.color, s.at, {s.size, s.size});
        // Decoration must not take taps meant for the buttons.
        blob->raycastTarget = false;
        GameObject* object = blob->GetGameObject();
        // The sine ease slows the shape at both ends, so the turn is not seen as a jolt; -1
        // repeats without end.
        engine::Tween::LocalMoveY(object, s.at.y + s.drift, s.period)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetTarget(object);
    }
}

// Call this before anything else is added to the panel, so that the content comes after the sky
// and is drawn over it.
void MenuWidgets::SkyBackdrop(GameObject* panel) {
    GameObject* sky = UiFactory::CreateStretched("Sky", panel)->GetGameObject();
    auto* picture = sky->AddComponent<engine::UiSpriteRenderer>();
    picture->sprite = SkySprite();
    // The picture is 4 by 256 pixels and has to fill the whole panel; keeping its shape would
    // leave a thin strip.
    picture->preserveAspect = false;
    // The backdrop takes the taps, so that nothing under the panel is pressed through it.
    sky->AddComponent<engine::UiImage>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
    FloatingShapes(panel);
}

GameObject* MenuWidgets::Panel(const char* name, GameObject* canvas) {
    GameObject* panel = UiFactory::CreateStretched(name, canvas)->GetGameObject();
    SkyBackdrop(panel);
    // The caller decides when a panel appears; several full-screen panels active together would
    // cover each other.
    panel->SetActive(false);
    return panel;
}

engine::UiText* MenuWidgets::Title(GameObject* panel, const std::string& text, float y) {
    // The label is placed first and tied to the upper edge afterwards, so y ends up as the
    // distance from the top of the panel, with negative values going down.
    engine::UiText* title = ScreenWidgets::Label("Title", panel, text, 120.0f, {0.0f, y}, {900.0f, 160.0f});
    auto* rect = title->GetGameObject()->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    return title;
}

// Returns the text, not the pill, because callers hand it on as a cash label; the "0" stands until
// someone writes the amount.
engine::UiText* MenuWidgets::CashCounter(GameObject* parent, Vec2 at, Vec2 anchor) {
    GameObject* panel = UiFactory::CreateRect("CashCounter", parent, at, CASH_SIZE, anchor)->GetGameObject();
    engine::UiImage* plate = UiFactory::CreateImage("Back", panel, engine::UiShape::Pill,
                                                    UiPalette::HUD_PANEL, {0.0f, 0.0f}, CASH_SIZE);
    plate->raycastTarget = false;
    // The coin sits in the round left end, at -150 + 50 = -100, and is 110 wide, so it stands out
    // 5 units above and below the pill.
    UiFactory::CreateIcon("Coin", panel, "cash", {-CASH_SIZE.x * 0.5f + CASH_SIZE.y * 0.5f, 0.0f},
                          {CASH_SIZE.y + 10.0f, CASH_SIZE.y + 10.0f})
        ->raycastTarget = false;
    // The number gets 300 - 100 - 20 = 180 units centred at 50, from -40 to 140, just clear of the
    // coin, which ends at -45.
    const Vec2 box{CASH_SIZE.x - CASH_SIZE.y - 20.0f, CASH_SIZE.y};
    engine::UiText* count =
        ScreenWidgets::Label("Cash", panel, "0", CASH_FONT, {CASH_SIZE.y * 0.5f, 0.0f}, box);
    return count;
}

GameObject* MenuWidgets::CharacterPicture(const char* name, GameObject* parent, Vec2 at, float size,
                                          bool hop) {
    GameObject* picture = UiFactory::CreateRect(name, parent, at, {size, size})->GetGameObject();
    picture->AddComponent<engine::UiSpriteRenderer>();
    auto* shows = picture->AddComponent<carSprite>();
    // The picture gets the whole set of characters rather than one sprite, so carSprite can pick
    // among them.
    shows->sprites = ArtCharacters::Sprites();
    // The height follows the size: the main menu's picture of 640 rises 38.4 units, from 60 to
    // 98.4.
    if (hop)
        engine::Tween::LocalMoveY(picture, at.y + size * PICTURE_HOP, PICTURE_HOP_TIME)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetTarget(picture);
    return picture;
}

engine::UiButton* MenuWidgets::BackButton(GameObject* panel, std::function<void()> onClick) {
    // Anchored to the upper left corner, so BACK_AT is an offset from there.
    engine::UiButton* back = RoundButton("BackButton", panel, "arrow", ScreenAction::Skip, BACK_AT, BACK_SIZE,
                                         std::move(onClick), {0.0f, 1.0f});
    // The arrow points back.
    if (GameObject* icon = back->GetGameObject()->FindChild("Icon", false))
        icon->GetTransform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 180.0f));
    return back;
}

GameObject* MenuWidgets::LoadingPanel(GameObject* canvas) {
    // Opaque, as every panel: what loads behind it does not show.
    GameObject* panel = Panel("LoadingPanel", canvas);
    // Created without the ordinary hop, because the tween below moves the same y and two of them
    // would work against each other.
    CharacterPicture("Character", panel, {0.0f, 120.0f}, LOADING_CHARACTER, false);
    GameObject* character = panel->FindChild("Character", false);
    // The ease slows towards the top and the way back mirrors it, so the character jumps between
    // 120 and 180 like a ball.
    engine::Tween::LocalMoveY(character, 120.0f + LOADING_HOP, LOADING_HOP_TIME)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(character);
    ScreenWidgets::Label("Loading", panel, "LOADING", 100.0f, {0.0f, -230.0f}, {700.0f, 140.0f});
    for (int i = 0; i < 3; ++i) {
        // i - 1 puts the three dots at x = -70, 0 and 70.
        engine::UiImage* dot = UiFactory::CreateImage("Dot", panel, engine::UiShape::Circle, Rgba::White(),
                                                      {float(i - 1) * 70.0f, -340.0f}, {DOT_SIZE, DOT_SIZE});
        GameObject* object = dot->GetGameObject();
        // The start size has to be set before the tween, which grows each dot from half to full
        // size and back.
        object->GetTransform().SetLocalScale(engine::Vec3::One() * 0.5f);
        // Each dot starts 0.198 seconds after the one before it, at 0, 0.198 and 0.396, so the
        // pulse runs from left to right.
        engine::Tween::Scale(object, 1.0f, DOT_TIME)
            .SetDelay(DOT_TIME * 0.66f * float(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetTarget(object);
    }
    return panel;
}

// The source lives on a child of the owner and goes with it; the caller keeps the pointer to play
// it.
engine::AudioSource* MenuWidgets::ClickSource(GameObject* owner) {
    auto* source = GameObject::Create("ClickSound", owner)->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load("Sounds/click");
    // Silent until a click asks for it, not heard once when the scene opens.
    source->playOnAwake = false;
    source->SetVolume(CLICK_VOLUME);
    return source;
}

// The volume given here is the level of this one source, separate from what the player sets for
// the music bus.
engine::AudioSource* MenuWidgets::MusicSource(GameObject* owner, float volume) {
    auto* source = GameObject::Create("Music", owner)->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load("Sounds/menu_music");
    source->loop = true;
    // The player's music volume governs it, as the game's own screens' music.
    source->bus = engine::AudioBus::Music;
    source->SetVolume(volume);
    return source;
}
