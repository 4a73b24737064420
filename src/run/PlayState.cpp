#include "run/PlayState.h"

#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Character.h"

namespace {
void HoldSaves(bool hold) {
    if (Profile::ShuttingDown()) return;
    if (Profile* profile = Profile::Instance()) profile->HoldSaves(hold);
}
} // namespace

void PlayState::Enter(const std::any& data) {
    GameStateBase::Enter(data);
    HoldSaves(true);
}

void PlayState::Exit() { HoldSaves(false); }

void PlayState::Execute() {
    if (!game) return;
    game->DoFrame();
    // Once the finish sequence has begun the snake glides to the podium on its own.
    if (game->Finished) return;
    if (::Character* snake = game->Character()) snake->DoSwpie();
}
