#include "elements/SpeedUp.h"

#include "elements/ElementUtils.h"
#include "track/RunControl.h"

void SpeedUp::OnHit(engine::GameObject* /*collider*/) {
    ElementUtils::DisableColliders(GetGameObject());
    // The run controller plays the boost's sound.
    if (RunControl* run = ElementUtils::Run()) run->SpeedUp();
}
