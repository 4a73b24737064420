/*
 * Hides itself on contact, starts the snake's dumbbell mode with a weight change, and schedules a
 * call that changes the weight again and ends the mode.
 */
#include "elements/Dumbbell.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "snake/Character.h"

void Dumbbell::OnHit(engine::GameObject* /*collider*/) {
    GetGameObject()->SetActive(false);
    Character* snake = ElementUtils::Snake();
    if (!snake) return;
    snake->StartDumbbell();
    endCall.Kill();
    // One pickup asks for -0.2 here and -0.15 in the end call, -0.35 in all.
    snake->ChangeWeight(PICKUP_WEIGHT);
    // The callback checks this reference before it touches the snake.
    const engine::Ref<Character> target = snake;
    // Real time: the mode lasts 3 s whatever the time scale. The call dies with the snake.
    endCall = engine::Tween::DelayedCall(
                  DURATION,
                  [target] {
                      Character* s = target.Get();
                      if (!s) return;
                      s->ChangeWeight(END_WEIGHT);
                      s->EndDumbbell();
                  },
                  true)
                  .SetTarget(snake->GetGameObject());
}
