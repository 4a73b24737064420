#pragma once

#include "track/FinishLine.h"

// The finish stretch on the ground: the snake jumps when it arrives. It has the finish
// line's fields but lays nothing out, so it has no balloons to show or fade.
class FinishLinePlus : public engine::ComponentT<FinishLinePlus, FinishLine> {
public:
    // Lays nothing out.
    void Init() override {}
    bool IsAirLine() const override { return false; }
    // Shows the balloons (there are none), plays the take-off sound and makes the snake jump.
    void Enter() override;
};
