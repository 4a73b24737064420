#pragma once
// A ball: every baby rides a ball for 6 s and gets slimmer.

#include "track/Element.h"

class Ball : public engine::ComponentT<Ball, Element> {
public:
    // Weight change at the pickup (the mode itself takes more at its start and end).
    static constexpr float PICKUP_WEIGHT = -0.2f;

    void Init() override {}
    // Lighter, hidden, and the snake's ball-roller mode.
    void OnHit(engine::GameObject* collider) override;
};
