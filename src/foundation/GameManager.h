#pragma once
// GameManager: a single-instance manager with no behaviour yet; its creation and Init do
// nothing.

#include "foundation/Singleton.h"

class GameManager : public Singleton<GameManager> {
public:
    // Sets the manager up (nothing to do yet).
    void Init();
};
