#pragma once
// SceneMaster: screen navigation. Screens are scenes added on top of the game scene and
// unloaded again; a new run reloads the game scene in place of everything loaded. Every call
// returns at once: loads and unloads complete over the following frames and nobody waits.
// The build list must hold the five scenes of SceneID at their positions and by their names.

#include "foundation/SceneID.h"
#include "foundation/Singleton.h"

class SceneMaster : public Singleton<SceneMaster> {
public:
    // Starts loading the scene named after `id`, added to the loaded ones. Opening a screen
    // twice loads two copies.
    void OpenScene(SceneID id);
    // Starts unloading the loaded scene at build position `id` (once per loaded copy).
    void CloseScene(SceneID id);
    // When a scene at build position `id` is loaded, starts loading it afresh in place of all
    // loaded scenes; otherwise does nothing.
    void ReloadScene(SceneID id);
    // n tenths of the screen width, in pixels.
    float Size(int n) const;
};
