#include "elements/SpinElement.h"

#include "platform/core/Tween.h"

void SpinElement::Init() {
    mySequence.Kill();
    mySequence = {};
    linearTurn.Kill();
    linearTurn = {};
    engine::GameObject* part = move.Get();
    if (!part) return;
    const engine::TweenHandle turn =
        engine::Tween::LocalRotate(part, end, time, engine::RotateMode::FastBeyond360).SetEase(ease);
    if (ease.value == engine::Ease::Linear) {
        // A linear turn inside a linear sequence is the turn itself looping: one tween to step
        // instead of two, which counts with a hundred spinning bars on a level.
        linearTurn = turn.SetLoops(-1, engine::LoopType::Restart);
        return;
    }
    mySequence = engine::Tween::Sequence();
    mySequence.Append(turn);
    mySequence.SetLoops(-1, engine::LoopType::Restart);
    mySequence.SetEase(ease);
}

void SpinElement::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("end", end);
    v("time", time);
    v("ease", ease);
    v("move", move);
}
