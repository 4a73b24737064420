#pragma once
// The run: each frame the run step, then steering until the finish sequence begins.

#include "run/GameStateBase.h"

class PlayState : public GameStateBase {
public:
    void Enter(const std::any& data) override;
    void Exit() override;
    void Execute() override;
};
