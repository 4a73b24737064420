#include "run/GameStateBase.h"

// The whole class, not the forward declaration: the type of `Gameplay*` that the owner was
// stored with must be the one looked up here, and a pointer to an incomplete class gets a
// type of its own in this file, which standard libraries that compare types by address
// (the browser build's) tell apart.
#include "run/Gameplay.h"

void GameStateBase::Enter(const std::any& data) {
    Gameplay* const* owner = std::any_cast<Gameplay*>(&data);
    game = owner ? *owner : nullptr;
}
