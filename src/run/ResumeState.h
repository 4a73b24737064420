#pragma once
// Kept for the phases the run does not use yet; never registered.

#include "run/GameStateBase.h"

class ResumeState : public GameStateBase {
public:
    void Enter(const std::any& data) override;
    void Exit() override;
    void Execute() override;
};
