/*
 * Compares the run's level with the one dressed last, so the costly work runs when the level
 * changes and not every frame.
 */
#include "art/scenery/ArtLevelDresser.h"

#include "art/scenery/ArtScenery.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/GameObject.h"
#include "run/Gameplay.h"
#include "track/Level.h"

void ArtLevelDresser::Update() {
    const Gameplay* run = Gameplay::Instance;
    Level* level = run ? run->Level() : nullptr;
    if (!level || dressed == level) return;
    dressed = level;
    ArtThemes::DressLevel(*level->GetGameObject(), level->Theme());
    // LayOut returns at once for scenery already laid out, so none is built twice.
    for (ArtScenery* scenery : level->GetGameObject()->GetComponentsInChildren<ArtScenery>(true))
        if (scenery->theme == level->Theme()) scenery->LayOut();
}
