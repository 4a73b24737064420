/*
 * Entry goes to the base state; frames and exit do nothing.
 */
#include "run/PauseState.h"

void PauseState::Enter(const std::any& data) { GameStateBase::Enter(data); }
void PauseState::Exit() {}
void PauseState::Execute() {}
