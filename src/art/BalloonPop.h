#pragma once
// BalloonPop: a finish balloon pops when the camera comes close to it: the balloon and its
// label go and a burst of its colour shows, so the camera never flies into a balloon and the
// screen never turns flat pink. A caught balloon is already hidden and pops no more.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BalloonPop : public engine::ComponentT<BalloonPop> {
public:
    // Designer fields.
    float distance = 3.2f;                   // metres between the camera and the balloon's centre
    engine::Ref<engine::GameObject> balloon; // the balloon with its label
    engine::Ref<engine::GameObject> burst;   // hidden; shown (and so played) by the pop

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    bool Popped() const { return popped; }

private:
    bool popped = false;
};
