#include "track/LevelPart.h"

#include "track/EnvironmentPart.h"
#include "track/RunControl.h"

void LevelPart::SetActiveEnvironment(bool active) {
    for (EnvironmentPart* part : GetGameObject()->GetComponentsInChildren<EnvironmentPart>(true))
        part->GetGameObject()->SetActive(active);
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
