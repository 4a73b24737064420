#pragma once
// The camera of the 3D models shown inside a screen: the skin on the result, reward-skin and
// chest screens, and the gems that fly to the gem counter. It draws only the interface layer,
// after the interface, so the models stand over the screen's panels.
//
// With fitToPixels the view is orthographic and its world units are the window's pixels, the
// space interface objects live in: a model placed under an interface rectangle shows where the
// rectangle is drawn, whatever the window's size. Otherwise the designer's lens is kept.
//
// While a full-screen house advert is up, the camera stays dark, so no model shows through it.

#include "platform/core/Component.h"

class ScreenModelCamera : public engine::ComponentT<ScreenModelCamera> {
public:
    // Pixels between the camera and the plane of the interface (z = 0). Models reach a few
    // hundred pixels in front of the plane, so the view starts well behind the camera.
    static constexpr float DISTANCE = 10.0f;
    static constexpr float NEAR_PLANE = -2000.0f;
    static constexpr float FAR_PLANE = 2000.0f;
    // Drawn after the game's cameras.
    static constexpr float DRAW_ORDER = 10.0f;

    // Designer-set: keep the view on the window's pixels.
    bool fitToPixels = true;

    // Sets the camera up: interface layer only, over the interface, depth cleared.
    void Awake() override;
    // Follows the window's size and steps aside for a house advert.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // Whether a house advert covers the screens now.
    static bool AdvertOnScreen();

private:
    // Puts the camera over the window's pixels.
    void FitToPixels();
};
