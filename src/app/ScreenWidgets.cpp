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
// Seconds a pop-in takes.
constexpr float POP_TIME = 0.35f;

Rgba ColorOf(ScreenAction action) {
    switch (action) {
        case ScreenAction::Collect:
            return UiPalette::COLLECT;
        case ScreenAction::Advert:
            return UiPalette::ADVERT;
        case ScreenAction::Skip:
            break;
    }
    return UiPalette::SKIP;
}

} // namespace

GameObject* ScreenWidgets::Canvas(const char* name, Rgba backdrop) {
    GameObject* canvas = UiFactory::CreateCanvas(name, SORT_ORDER)->GetGameObject();
    UiFactory::CreateStretched("Backdrop", canvas)->GetGameObject()->AddComponent<engine::UiImage>()->color =
        backdrop;
    return canvas;
}

GameObject* ScreenWidgets::Group(const char* name, GameObject* parent) {
    return UiFactory::CreateStretched(name, parent)->GetGameObject();
}

engine::UiText* ScreenWidgets::Label(const char* name, GameObject* parent, std::string text, float size,
                                     Vec2 at, Vec2 box, Vec2 anchor) {
    engine::UiText* label = UiFactory::CreateText(name, parent, std::move(text), size, at, box, anchor);
    label->bold = label->outline = true;
    label->shrinkToFit = true;
    return label;
}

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
    const float icon = size.y * 0.5f;
    UiFactory::CreateIcon("PlayIcon", object, "play", {-size.x * 0.5f + icon, 0.0f}, {icon, icon})
        ->raycastTarget = false;
    // The caption moves over to leave the icon its room.
    if (engine::GameObject* label = object->FindChild("Label", false)) {
        auto* rect = label->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({icon * 0.6f, 0.0f});
        rect->sizeDelta.x -= icon * 1.2f;
    }
    return button;
}

GameObject* ScreenWidgets::ModelSlot(const char* name, GameObject* parent, Vec2 at, float metre) {
    GameObject* slot = UiFactory::CreateRect(name, parent, at, {0.0f, 0.0f})->GetGameObject();
    engine::Transform& t = slot->GetTransform();
    // Models look along +z, the way the screen's camera looks: turned round, they face us.
    t.SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    t.SetLocalScale({metre, metre, metre});
    return slot;
}

void ScreenWidgets::ModelCamera() {
    GameObject* object = GameObject::Create("ModelCamera");
    object->AddComponent<engine::Camera>();
    object->AddComponent<ScreenModelCamera>();
}

void ScreenWidgets::PopIn(GameObject* object, float delay) {
    if (!object) return;
    object->GetTransform().SetLocalScale(engine::Vec3::Zero());
    engine::Tween::Scale(object, 1.0f, POP_TIME).SetEase(engine::Ease::OutBack).SetDelay(delay);
}
