#pragma once
// The run is won: the win bonus, the next level, the fog opens up, the result screen.

#include "run/GameStateBase.h"

class WinState : public GameStateBase {
public:
    void Enter(const std::any& data) override;
    void Exit() override;
    void Execute() override;
};
