/*
 * A contact gives the snake the same jump as Springs, from the shared constants; the pad changes
 * nothing of its own.
 */
#include "elements/Kicker.h"

#include "elements/ElementUtils.h"
#include "rules/GameConstanst.h"
#include "snake/Character.h"

void Kicker::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake())
        snake->Jump(GameConstanst::START_JUMP_VELOCITY, GameConstanst::JUMP_GRAVITY);
}

void Kicker::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("model", model);
}
