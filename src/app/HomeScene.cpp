/*
 * Polls the pointer each frame and, on the first press off the controls, closes the Home scene and
 * then calls Play on the run, skipping either step when its instance is absent.
 */
#include "app/HomeScene.h"

#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "run/Gameplay.h"

bool HomeScene::TapOutsideUI() {
    // A finger held on a control does not start the run, but the same finger slid off does.
    if (engine::Input::TouchCount() > 0) return !engine::Input::IsPointerOverControl(engine::Input::GetTouch(0).fingerId);
    // Reached only with no finger down, so a touch on a control is not overruled by the mouse.
    if (engine::Input::GetMouseButton(0)) return !engine::Input::IsPointerOverControl();
    return false;
}

void HomeScene::Update() {
    if (clicked || !TapOutsideUI()) return;
    // Set ahead of both calls: the press usually lasts several frames, and Play must not be called
    // again.
    clicked = true;
    if (SceneMaster* screens = SceneMaster::Instance()) screens->CloseScene(SceneID::Home);
    if (Gameplay::Instance) Gameplay::Instance->Play();
}

void BuildHomeScene() {
    engine::GameObject* canvas = engine::UiFactory::CreateCanvas("HomeCanvas", 10)->GetGameObject();
    canvas->AddComponent<HomeScene>();
    engine::UiText* hint = engine::UiFactory::CreateText("TapToPlay", canvas, "TAP TO PLAY", 80.0f, {0.0f, 420.0f},
                                                         {900.0f, 120.0f}, {0.5f, 0.0f});
    hint->bold = hint->outline = true;
}
