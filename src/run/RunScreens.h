#pragma once
// RunScreens: the screens a run hands over to, before it starts and once it is over. Without
// one the run opens the home screen at its set-up and the result screen when it is won or
// lost; a component of the game scene that derives from this and is set as the run
// controller's `screens` takes their place (the menu front-end's level panels do).
//
//   class LevelPanels : public engine::ComponentT<LevelPanels, RunScreens> { ... };

#include "platform/core/Component.h"

class RunScreens : public engine::ComponentT<RunScreens> {
public:
    // The run is set up and waits for the player to start it (Gameplay::Play).
    virtual void OnRunReady() {}
    // The run is over: won (the win bonus is in EarnedGem, the level raised) or lost.
    virtual void OnRunOver(bool /*won*/) {}
};
