#pragma once
// BalloonPop: a finish balloon pops when the camera that shows it (the chase camera, then the
// podium's) comes close: the balloon and its label go and a burst of its colour shows, so the
// camera never flies into a balloon, none stands taller than a third of the screen and the
// screen never turns flat pink. A caught balloon is already hidden and pops no more.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BalloonPop : public engine::ComponentT<BalloonPop> {
public:
    // Designer fields.
    float distance = 5.5f;                   // metres between the camera and the balloon's centre
    engine::Ref<engine::GameObject> balloon; // the balloon with its label
    engine::Ref<engine::GameObject> burst;   // hidden; shown (and so played) by the pop

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    bool Popped() const { return popped; }

private:
    bool popped = false;
};
