#pragma once
// Stand-in for the home screen until the screens land: on the first touch outside the
// interface it closes itself and starts the run.

#include "platform/core/Component.h"

class HomeScene : public engine::ComponentT<HomeScene> {
public:
    // A touch (the first finger) or the held mouse button, not over an interface control.
    static bool TapOutsideUI();

    void Update() override;

private:
    // The starting touch has been taken; the screen starts the run only once.
    bool clicked = false;
};

// Builds the stand-in Home scene: the screen object and a "TAP TO PLAY" hint.
void BuildHomeScene();
