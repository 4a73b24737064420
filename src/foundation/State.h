#pragma once
// State: the base of every state of a StateManager (the State pattern). The machine calls
// Enter when the state becomes current, Execute once per step while it is, and Exit when it
// stops being current.

#include <any>

class State {
public:
    virtual ~State() = default;

    // The state becomes current; `data` is the machine's owner (as given to Configure).
    virtual void Enter(const std::any& data) = 0;
    // The state stops being current.
    virtual void Exit() = 0;
    // One step while the state is current.
    virtual void Execute() = 0;
};
