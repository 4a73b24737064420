/*
 * A contact switches the hurdle's own collider off, then makes the snake hop and changes its
 * weight.
 */
#include "elements/Hurdle.h"

#include "elements/ElementUtils.h"
#include "platform/core/Collider.h"
#include "snake/Character.h"

void Hurdle::OnHit(engine::GameObject* /*collider*/) {
    // Done before the snake is looked up, so the hurdle is spent even without a snake.
    if (engine::Collider* own = hitCollider.Get()) own->SetEnabled(false);
    Character* snake = ElementUtils::Snake();
    if (!snake) return;
    snake->Jump(HOP_VELOCITY, HOP_GRAVITY);
    snake->ChangeWeight(amount);
}

void Hurdle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("hitCollider", hitCollider);
    v("amount", amount);
}
