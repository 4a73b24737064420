#include "track/LevelPart.h"

#include "run/Gameplay.h"
#include "track/EnvironmentPart.h"

void LevelPart::SetActiveEnvironment(bool active) {
    for (EnvironmentPart* part : GetGameObject()->GetComponentsInChildren<EnvironmentPart>(true))
        part->GetGameObject()->SetActive(active);
}

void LevelPart::Fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("Backward", Backward);
    v("Next", Next);
}

Character* LevelPart::RunSnake() {
    const Gameplay* run = Gameplay::Instance;
    return run ? run->Character() : nullptr;
}
