/*
 * Shared behaviour of level parts: switching scenery, listing fields for a visitor, and finding
 * the run's snake.
 */
#include "track/LevelPart.h"

#include "track/EnvironmentPart.h"
#include "track/RunControl.h"

void LevelPart::SetActiveEnvironment(bool active) {
    GetGameObject()->ForEachComponentInChildren<EnvironmentPart>(
        [active](EnvironmentPart& part) { part.GetGameObject()->SetActive(active); }, true);
}

void LevelPart::Fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("Backward", Backward);
    v("Next", Next);
}

TrackSnake* LevelPart::RunSnake() {
    const RunControl* run = RunControl::Current();
    return run ? run->Snake() : nullptr;
}
