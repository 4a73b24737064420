#include "run/PlayState.h"

#include "run/Gameplay.h"
#include "snake/Character.h"

void PlayState::Enter(const std::any& data) { GameStateBase::Enter(data); }

void PlayState::Exit() {}

void PlayState::Execute() {
    if (!game) return;
    game->DoFrame();
    // Once the finish sequence has begun the snake glides to the podium on its own.
    if (game->Finished) return;
    if (::Character* snake = game->Character()) snake->DoSwpie();
}
