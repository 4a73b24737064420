/*
 * Takes 0.2 off the snake's weight, hides the ball and starts the roller mode; without a snake it
 * only hides.
 */
#include "elements/Ball.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "snake/Character.h"

void Ball::OnHit(engine::GameObject* /*collider*/) {
    Character* snake = ElementUtils::Snake();
    if (snake) snake->ChangeWeight(PICKUP_WEIGHT);
    GetGameObject()->SetActive(false);
    if (snake) snake->StartBallRoller();
}
