#include "elements/SpeedUp.h"

#include "elements/ElementUtils.h"
#include "run/Gameplay.h"

void SpeedUp::OnHit(engine::GameObject* /*collider*/) {
    ElementUtils::DisableColliders(GetGameObject());
    // The run controller plays the boost's sound.
    if (Gameplay* run = ElementUtils::Run()) run->SpeedUp();
}
