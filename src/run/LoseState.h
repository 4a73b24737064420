#pragma once
// The run is lost: the babies fall and the result screen opens.

#include "run/GameStateBase.h"

class LoseState : public GameStateBase {
public:
    void Enter(const std::any& data) override;
    void Exit() override;
    void Execute() override;
};
