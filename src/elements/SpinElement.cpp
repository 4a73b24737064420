#include "elements/SpinElement.h"

#include "platform/core/Tween.h"

void SpinElement::Init() {
    mySequence.Kill();
    mySequence = {};
    engine::GameObject* part = move.Get();
    if (!part) return;
    mySequence = engine::Tween::Sequence();
    mySequence.Append(engine::Tween::LocalRotate(part, end, time, engine::RotateMode::FastBeyond360).SetEase(ease));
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
