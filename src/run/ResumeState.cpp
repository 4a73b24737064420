/*
 * Only entry has an effect: the base state receives the data.
 */
#include "run/ResumeState.h"

void ResumeState::Enter(const std::any& data) { GameStateBase::Enter(data); }
void ResumeState::Exit() {}
void ResumeState::Execute() {}
