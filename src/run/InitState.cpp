#include "run/InitState.h"

#include "run/Gameplay.h"
#include "snake/Character.h"

void InitState::Enter(const std::any& data) {
    GameStateBase::Enter(data);
    if (game) game->Init();
}

void InitState::Exit() {}

void InitState::Execute() {
    // Touches are tracked while the home screen is up, so the first swipe of the run starts
    // from where the finger already is.
    if (!game) return;
    if (::Character* snake = game->Character()) snake->DoSwpie();
}
