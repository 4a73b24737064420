/*
 * Init has an empty body, so repeated calls change nothing.
 */
#include "foundation/GameManager.h"

void GameManager::Init() {}
