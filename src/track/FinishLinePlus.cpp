#include "track/FinishLinePlus.h"

#include "run/GameConstanst.h"
#include "snake/Character.h"

void FinishLinePlus::Enter() {
    Activate();
    if (Character* snake = RunSnake())
        snake->Jump(GameConstanst::START_JUMP_VELOCITY, GameConstanst::JUMP_GRAVITY);
}
