/*
 * Passes the entry data to the base state; nothing else happens.
 */
#include "run/IntroState.h"

void IntroState::Enter(const std::any& data) { GameStateBase::Enter(data); }
void IntroState::Exit() {}
void IntroState::Execute() {}
