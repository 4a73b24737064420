/*
 * Sets up a camera for models on the interface layer, then each frame switches it off or on with
 * the house advert and refits it to the window. Sizes are read anew every time, so a resized
 * window needs no event.
 */
#include "screens/ScreenModelCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "rules/GameConstanst.h"
#include "services/Ads.h"
#include "services/HouseAdvert.h"

void ScreenModelCamera::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) camera = GetGameObject()->AddComponent<engine::Camera>();
    camera->cullingMask = 1u << GameConstanst::UILayer;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->drawOverInterface = true;
    camera->depth = DRAW_ORDER;
    if (fitToPixels) FitToPixels();
}

void ScreenModelCamera::Update() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const bool covered = AdvertOnScreen();
    // Only the camera component is switched off; this component keeps updating and can switch it
    // on again.
    if (camera->Enabled() == covered) camera->SetEnabled(!covered);
    if (fitToPixels) FitToPixels();
}

void ScreenModelCamera::Fields(engine::FieldVisitor& v) { v("fitToPixels", fitToPixels); }

bool ScreenModelCamera::AdvertOnScreen() {
    // Asked every frame: a type that is shutting down would warn on every Instance call.
    if (Ads::ShuttingDown()) return false;
    const Ads* ads = Ads::Instance();
    // Another kind of provider, or none, gives null here and counts as not covering the screen.
    const auto* house = ads ? dynamic_cast<const HouseAdvert*>(ads->Provider()) : nullptr;
    return house && house->Showing();
}

void ScreenModelCamera::FitToPixels() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    engine::Engine* running = engine::Engine::Current();
    if (!camera || !running) return;
    const float width = float(running->GetBackend().ScreenWidth());
    const float height = float(running->GetBackend().ScreenHeight());
    camera->orthographic = true;
    // Orthographic size is half the view's height. In a window of 1080 by 1920 it is 960 around a
    // centre of (540, 960), so the view spans y from 0 to 1920, one unit per pixel.
    camera->orthographicSize = height * 0.5f;
    camera->nearClipPlane = NEAR_PLANE;
    camera->farClipPlane = FAR_PLANE;
    const engine::Vec3 centre{width * 0.5f, height * 0.5f, -DISTANCE};
    engine::Transform& t = GetTransform();
    if (t.Position() != centre) t.SetPosition(centre);
}
