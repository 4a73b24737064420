#include "elements/Spinner.h"

#include "elements/SpinObstacle.h"

void Spinner::Init() {
    mySequence.Kill();
    mySequence = SpinObstacle::Spin(move.Get(), end, time, ease);
}

void Spinner::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("end", end);
    v("time", time);
    v("ease", ease);
    v("move", move);
}
