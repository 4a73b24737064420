#include "run/GameStateBase.h"

void GameStateBase::Enter(const std::any& data) {
    Gameplay* const* owner = std::any_cast<Gameplay*>(&data);
    game = owner ? *owner : nullptr;
}
