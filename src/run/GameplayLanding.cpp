// The run controller's part of the landing: the podium runs the sequence itself.

#include "run/FinishStage.h"
#include "run/Gameplay.h"

void Gameplay::Land() {
    if (::FinishStage* stage = FinishStage()) {
        stage->Land();
        return;
    }
    // A scene without a podium still ends the run it started finishing.
    if (Finished) return;
    Finished = true;
    Win();
}
