#pragma once
// PausePanel: the pause of a run. Its button stands at the top left of the run's screen while
// the run is on the road; a tap stops the game (time scale 0) and opens a card with the
// player's gem total and three ways on: RESUME (back to the run, where it stood), RESTART (the
// level again, played at once) and HOME (the level again, from its home screen). The run's
// state machine is not involved: the game simply stands still. Esc still asks before quitting,
// over the card too.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class PausePanel : public engine::ComponentT<PausePanel> {
public:
    engine::Ref<engine::GameObject> button; // the pause button
    engine::Ref<engine::GameObject> panel;  // the card's dialog, shown while paused

    // Shows the button while the run is on the road; after a RESTART, starts the new run.
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    void Pause();
    void Resume();
    void Restart();
    void Home();
    bool Paused() const { return paused; }

private:
    // Reloads the game scene; `playAtOnce` skips the tap on the next home screen.
    void Reload(bool playAtOnce);

    // Set by RESTART, read by the panel of the reloaded scene.
    static inline bool restartPending = false;
    bool paused = false;
};
