/*
 * A contact makes the snake jump with the shared constants and tweens the pad model upwards.
 */
#include "elements/Springs.h"

#include "elements/ElementUtils.h"
#include "platform/core/Tween.h"
#include "rules/GameConstanst.h"
#include "snake/Character.h"

namespace {
constexpr float SPRING_HEIGHT = 0.5f;
constexpr float SPRING_TIME = 0.1f;
} // namespace

void Springs::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake())
        snake->Jump(GameConstanst::START_JUMP_VELOCITY, GameConstanst::JUMP_GRAVITY);
    // Runs even without a snake. The height is a target, not a step, so repeated contacts do not
    // add up.
    engine::Tween::LocalMoveY(model.Get(), SPRING_HEIGHT, SPRING_TIME);
}

void Springs::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("model", model);
}
