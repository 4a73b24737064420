/*
 * Forwards entry to the base state; frames and exit are empty.
 */
#include "run/RetryState.h"

void RetryState::Enter(const std::any& data) { GameStateBase::Enter(data); }
void RetryState::Exit() {}
void RetryState::Execute() {}
