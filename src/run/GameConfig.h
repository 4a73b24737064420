#pragma once
// Advert timing values kept with the run's settings; the advert facade keeps its own and
// nothing reads these.

#include <cstdint>

#include "foundation/Singleton.h"

class GameConfig : public Singleton<GameConfig> {
public:
    float InterstitialTime = 0.0f;
    int32_t InterstitialIntervalTime = 45;
};
