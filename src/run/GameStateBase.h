#pragma once
// The base of every run state: remembers the run controller handed to Enter.

#include <any>

#include "foundation/State.h"

class Gameplay;

class GameStateBase : public State {
public:
    // Keeps data as the run controller when it is one, else none.
    void Enter(const std::any& data) override;

protected:
    // The run controller; null when Enter was given something else.
    Gameplay* game = nullptr;
};
