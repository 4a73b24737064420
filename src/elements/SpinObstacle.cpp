/*
 * Adds a cost on contact to the turn inherited from SpinElement.
 */
#include "elements/SpinObstacle.h"

#include "elements/ElementUtils.h"
#include "snake/Character.h"

void SpinObstacle::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
}
