/*
 * Each contact call takes a baby from the snake, if there is one.
 */
#include "elements/SimpleObstacle.h"

#include "elements/ElementUtils.h"
#include "snake/Character.h"

void SimpleObstacle::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
}
