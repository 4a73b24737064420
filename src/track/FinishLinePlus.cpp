/*
 * Starts the ground finish with a jump, after Activate has set the flag and played the sound.
 */
#include "track/FinishLinePlus.h"

#include "rules/GameConstanst.h"
#include "track/TrackSnake.h"

void FinishLinePlus::Enter() {
    Activate();
    if (TrackSnake* snake = RunSnake())
        snake->Jump(GameConstanst::START_JUMP_VELOCITY, GameConstanst::JUMP_GRAVITY);
}
