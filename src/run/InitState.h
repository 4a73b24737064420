#pragma once
// Run set-up: the level, the snake and the camera are placed and the home screen opens; steering is read
// already, before the run starts.

#include "run/GameStateBase.h"

class InitState : public GameStateBase {
public:
    void Enter(const std::any& data) override;
    void Exit() override;
    void Execute() override;
};
