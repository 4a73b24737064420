/*
 * Turns plain UiFactory objects into the styled pieces of a screen. Each helper builds its objects
 * under the parent it is given, sets their look and mostly returns the piece, so that the caller
 * can fill, move or animate it; nothing is remembered between calls. Button colours come from the
 * action through ColorOf. PopIn and TapHint start tweens that go on running after they return.
 */
#include "app/ScreenWidgets.h"

#include <utility>

#include "art/core/UiPalette.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/Hud.h"
#include "screens/ScreenModelCamera.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// Colours of the actions.
// Dialogs: the corners of their cards and the height of the title band.
constexpr float CARD_CORNER = 56.0f;
constexpr float BAND_HEIGHT = 150.0f;
// The tap hint: its text, how it pulses, and the hand swinging under it.
constexpr Vec2 HINT_AT{0.0f, 300.0f};
constexpr float HINT_FONT = 84.0f;
constexpr float HINT_PULSE = 1.08f;
constexpr float HINT_PULSE_TIME = 0.6f;
constexpr Vec2 HAND_AT{0.0f, 480.0f};
constexpr float HAND_SIZE = 170.0f;
// Half the hand's path: it travels from x = -150 to x = 150.
constexpr float HAND_SWING = 150.0f;
// Seconds for one crossing, so there and back takes 1.6.
constexpr float HAND_SWING_TIME = 0.8f;
// Seconds a pop-in takes.
constexpr float POP_TIME = 0.35f;

// Skip leaves the switch for the shared return, which also gives a value outside the enum a
// colour. With no default case, a compiler can warn when a new action is not handled.
Rgba ColorOf(ScreenAction action) {
    switch (action) {
        case ScreenAction::Collect:
            return UiPalette::COLLECT;
        case ScreenAction::Advert:
            return UiPalette::ADVERT;
        case ScreenAction::Choose:
            return UiPalette::CHOOSE;
        case ScreenAction::Skip:
            break;
    }
    return UiPalette::SKIP;
}

} // namespace

GameObject* ScreenWidgets::Canvas(const char* name, Rgba backdrop) {
    GameObject* canvas = UiFactory::CreateCanvas(name, SORT_ORDER)->GetGameObject();
    // The backdrop is made before the caller can add anything, so it is the canvas's first child.
    // Its raycastTarget is left as created, unlike that of the decorative images below, because it
    // has to catch taps.
    UiFactory::CreateStretched("Backdrop", canvas)->GetGameObject()->AddComponent<engine::UiImage>()->color =
        backdrop;
    return canvas;
}

// Gets no image, unlike a dialog's backdrop, so it draws nothing itself and only gathers its
// children to be shown or hidden together.
GameObject* ScreenWidgets::Group(const char* name, GameObject* parent) {
    return UiFactory::CreateStretched(name, parent)->GetGameObject();
}

engine::UiText* ScreenWidgets::Label(const char* name, GameObject* parent, std::string text, float size,
                                     Vec2 at, Vec2 box, Vec2 anchor) {
    engine::UiText* label = UiFactory::CreateText(name, parent, std::move(text), size, at, box, anchor);
    label->bold = label->outline = true;
    // Makes `size` an upper limit: text too long for its box is drawn smaller.
    label->shrinkToFit = true;
    return label;
}

// The leading :: below is needed, since inside this method a bare GemCounter means the method
// itself. The parts are repacked into ScreenGemCounter so that the header does not depend on the
// HUD's.
ScreenGemCounter ScreenWidgets::GemCounter(GameObject* canvas) {
    // Opaque and exactly over the run's own counter, which stays up under a lost run's screens.
    const ::GemCounter counter = BuildGemCounter(canvas, UiPalette::HUD_PANEL_SOLID);
    return {counter.count, counter.icon};
}

engine::UiButton* ScreenWidgets::Button(const char* name, GameObject* parent, std::string label,
                                        ScreenAction action, Vec2 at, Vec2 size,
                                        std::function<void()> onClick) {
    engine::UiButton* button = UiFactory::CreateButton(name, parent, std::move(label), ColorOf(action), at,
                                                       size, std::move(onClick));
    GameObject* object = button->GetGameObject();
    if (engine::UiText* caption = object->GetComponentInChildren<engine::UiText>(true)) caption->bold = true;
    if (action != ScreenAction::Advert) return button;
    // The icon is half the button's height and its centre lies one icon width in from the left
    // edge. On a 620 x 170 button it is 85 wide, centred at x = -225.
    const float icon = size.y * 0.5f;
    UiFactory::CreateIcon("PlayIcon", object, "play", {-size.x * 0.5f + icon, 0.0f}, {icon, icon})
        ->raycastTarget = false;
    // The caption moves over to leave the icon its room.
    if (engine::GameObject* label = object->FindChild("Label", false)) {
        auto* rect = label->GetComponent<engine::RectTransform>();
        // Moving by 0.6 icon and narrowing by 1.2 cancel out at the right edge of a centred
        // caption, so only its left edge gives way: by 102 units for an 85 unit icon.
        rect->SetAnchoredPosition({icon * 0.6f, 0.0f});
        rect->sizeDelta.x -= icon * 1.2f;
    }
    return button;
}

engine::UiButton* ScreenWidgets::IconButton(const char* name, GameObject* parent, const char* icon,
                                            ScreenAction action, Vec2 at, float size,
                                            std::function<void()> onClick, Vec2 anchor) {
    engine::UiButton* button = UiFactory::CreateButton(name, parent, "", ColorOf(action), at, {size, size},
                                                       std::move(onClick), anchor);
    GameObject* object = button->GetGameObject();
    // Relies on CreateButton putting the UiImage on the button's own object; the result is not
    // checked. Equal width and height make the shape a true disc.
    object->GetComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    // At 0.62 of the disc even the icon's corners stay inside: on a disc of 100 the icon is 62
    // wide and about 88 across its diagonal.
    UiFactory::CreateIcon("Icon", object, icon, {0.0f, 0.0f}, {size * 0.62f, size * 0.62f})->raycastTarget =
        false;
    return button;
}

GameObject* ScreenWidgets::Dialog(const char* name, GameObject* parent, const std::string& title, Vec2 size,
                                  Vec2 at) {
    // The card is a child of the backdrop, and the band and title hang below the card, so
    // switching the backdrop switches the whole dialog.
    GameObject* backdrop = UiFactory::CreateStretched(name, parent)->GetGameObject();
    backdrop->AddComponent<engine::UiImage>()->color = UiPalette::MENU_DIALOG_BACKDROP;
    engine::UiImage* card = UiFactory::CreateImage("Card", backdrop, engine::UiShape::RoundedRectangle,
                                                   UiPalette::CARD, at, size);
    card->cornerRadius = CARD_CORNER;
    card->shadow = true;
    GameObject* cardObject = card->GetGameObject();
    // Anchored to the middle of the card's top edge. Sharing the card's width and corner radius
    // lets the upper corners of the two coincide.
    engine::UiImage* band =
        UiFactory::CreateImage("Band", cardObject, engine::UiShape::RoundedRectangle, UiPalette::CARD_BAND,
                               {0.0f, 0.0f}, {size.x, BAND_HEIGHT}, {0.5f, 1.0f});
    band->cornerRadius = CARD_CORNER;
    band->raycastTarget = false;
    // The band's lower corners are square: a strip over them.
    UiFactory::CreateImage("BandFoot", band->GetGameObject(), engine::UiShape::Rectangle,
                           UiPalette::CARD_BAND, {0.0f, 0.0f}, {size.x, CARD_CORNER}, {0.5f, 0.0f})
        ->raycastTarget = false;
    // The box leaves 40 units free on each side and 15 above and below; a longer title shrinks to
    // fit, as in any Label.
    Label("Title", band->GetGameObject(), title, 84.0f, {0.0f, 0.0f}, {size.x - 80.0f, BAND_HEIGHT - 30.0f});
    return cardObject;
}

engine::UiText* ScreenWidgets::CardText(const char* name, GameObject* card, std::string text, float size,
                                        Vec2 at, Vec2 box) {
    // Does not go through Label, whose bold, outlined, shrinking text suits titles; longer text
    // here runs on to further lines instead.
    engine::UiText* label = UiFactory::CreateText(name, card, std::move(text), size, at, box);
    label->color = UiPalette::INK;
    label->wrap = true;
    return label;
}

GameObject* ScreenWidgets::ModelSlot(const char* name, GameObject* parent, Vec2 at, float metre) {
    // The rectangle has no size: the slot is only a point, and a model placed under it takes its
    // size from the scale below.
    GameObject* slot = UiFactory::CreateRect(name, parent, at, {0.0f, 0.0f})->GetGameObject();
    engine::Transform& t = slot->GetTransform();
    // Models look along +z, the way the screen's camera looks: turned round, they face us.
    t.SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    // The same factor on all three axes keeps the model's proportions. At 480, a model half a
    // metre wide covers 240 canvas units.
    t.SetLocalScale({metre, metre, metre});
    return slot;
}

// Takes no parent, so the camera's object stands outside the canvas. Each call creates another
// one, so a screen calls this once, however many slots it has.
void ScreenWidgets::ModelCamera() {
    GameObject* object = GameObject::Create("ModelCamera");
    object->AddComponent<engine::Camera>();
    object->AddComponent<ScreenModelCamera>();
}

void ScreenWidgets::TapHint(GameObject* parent) {
    engine::UiText* hint = UiFactory::CreateText("TapToPlay", parent, "TAP TO PLAY", HINT_FONT, HINT_AT,
                                                 {900.0f, 130.0f}, {0.5f, 0.0f});
    StyleOverScene(*hint);
    GameObject* hintObject = hint->GetGameObject();
    // Grows to 1.08 and shrinks back, 1.2 seconds a pulse. With -1 loops it has no end of its own;
    // SetTarget ties it to the hint's object.
    engine::Tween::Scale(hintObject, HINT_PULSE, HINT_PULSE_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(hintObject);

    // Starts at the left end of the swing, because the tween below gives only the right end and
    // Yoyo brings the hand back to where it began.
    engine::UiImage* hand = UiFactory::CreateIcon("Hand", parent, "hand", {HAND_AT.x - HAND_SWING, HAND_AT.y},
                                                  {HAND_SIZE, HAND_SIZE}, {0.5f, 0.0f});
    hand->raycastTarget = false;
    GameObject* handObject = hand->GetGameObject();
    engine::Tween::LocalMoveX(handObject, HAND_AT.x + HAND_SWING, HAND_SWING_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(handObject);
}

// The final scale is 1 whatever the object had before, so this suits only objects that rest at
// scale 1. Used on a ModelSlot it would wipe out the slot's metre scale. A null object is ignored.
void ScreenWidgets::PopIn(GameObject* object, float delay) {
    if (!object) return;
    // Set at once rather than when the tween starts, or the object would show at full size during
    // the delay.
    object->GetTransform().SetLocalScale(engine::Vec3::Zero());
    engine::Tween::Scale(object, 1.0f, POP_TIME).SetEase(engine::Ease::OutBack).SetDelay(delay);
}
