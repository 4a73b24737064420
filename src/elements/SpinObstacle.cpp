#include "elements/SpinObstacle.h"

#include "elements/ElementUtils.h"
#include "platform/core/Tween.h"
#include "snake/Character.h"

engine::TweenSequence SpinObstacle::Spin(engine::GameObject* move, engine::Vec3 end, float time, engine::Ease ease) {
    if (!move) return {};
    engine::TweenSequence sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::LocalRotate(move, end, time, engine::RotateMode::FastBeyond360).SetEase(ease));
    sequence.SetLoops(-1, engine::LoopType::Restart);
    sequence.SetEase(ease);
    return sequence;
}

void SpinObstacle::Init() {
    mySequence.Kill();
    mySequence = Spin(move.Get(), end, time, ease);
}

void SpinObstacle::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
}

void SpinObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("end", end);
    v("time", time);
    v("ease", ease);
    v("move", move);
}
