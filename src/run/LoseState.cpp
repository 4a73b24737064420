/*
 * Entering this state reports the loss, starts the fall animation, opens the result screen as
 * lost, then plays the sound and haptic.
 */
#include "run/LoseState.h"

#include <string>

#include "platform/audio/Haptics.h"
#include "profile/Profile.h"
#include "profile/SoundManager.h"
#include "run/Gameplay.h"
#include "services/Analytics.h"
#include "snake/Character.h"

void LoseState::Enter(const std::any& data) {
    GameStateBase::Enter(data);
    const Profile* profile = Profile::Instance();
    Analytics* analytics = Analytics::Instance();
    // The level is read unchanged: a loss at level 7 logs "lose_7".
    if (profile && analytics) analytics->LogEvent("lose_" + std::to_string(profile->Level()));
    if (game && game->Character()) game->Character()->SwitchAnimation(BabyTrigger::Fall);
    if (game) game->OpenEndScreen(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("DM-CGS-44", 1.0f);
    engine::Haptics::Failure();
}

void LoseState::Exit() {}

void LoseState::Execute() {}
