#include "elements/BreakObstacle.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "snake/Character.h"

namespace {
// The fragments' jump: to a random point of the unit disc times a whole 3 to 5 metres, with a
// jump power of a whole 2 to 3 metres, in one arc of 1 s; they start shrinking after 0.5 s.
constexpr int SPREAD_MIN = 3;
constexpr int SPREAD_END = 6; // upper bound, excluded
constexpr int POWER_MIN = 2;
constexpr int POWER_END = 4; // upper bound, excluded
constexpr float JUMP_TIME = 1.0f;
constexpr float SHRINK_DELAY = 0.5f;
} // namespace

void BreakObstacle::OnHit(engine::GameObject* /*collider*/) {
    ElementUtils::DisableColliders(GetGameObject());
    Character* snake = ElementUtils::Snake();
    engine::GameObject* lost = snake ? snake->DecreaseLast() : nullptr;
    if (!lost) return;
    lost->SetActive(false);
    snake->ForceFlow();
    for (const engine::Ref<engine::GameObject>& fragment : fragments)
        if (engine::GameObject* piece = fragment.Get()) FlyApart(*piece);
}

void BreakObstacle::FlyApart(engine::GameObject& fragment) {
    const engine::Vec2 disc =
        engine::Random::InsideUnitCircle() * float(engine::Random::Range(SPREAD_MIN, SPREAD_END));
    const float power = float(engine::Random::Range(POWER_MIN, POWER_END));
    engine::Tween::LocalJump(&fragment, {disc.x, 0.0f, disc.y}, power, 1, JUMP_TIME);
    ElementUtils::Tumble(&fragment, SHRINK_DELAY);
}

void BreakObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("fragments", fragments);
}
