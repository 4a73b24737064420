#pragma once
// How well the bot plays, and the hands that carry a plan out at that skill. The expert sees
// the planner's whole grid, steers at once and exactly. A novice plays with a beginner's
// limits: it reacts a quarter of a second late, its aim is a few tenths of a metre off (a new
// error every half second), it only takes in the next 12 m of road, and, knowing its aim, it
// gives walls and blocks that much more room.

#include <cstdint>
#include <utility>
#include <vector>

#include "bot/BotPlanner.h"
#include "platform/core/Random.h"

struct BotSkill {
    // The head goes where the plan of this long ago said.
    float reactionSeconds = 0.0f;
    // Each aim is off by up to this many metres to either side, for aimSeconds.
    float aimError = 0.0f;
    float aimSeconds = 0.5f;
    // Metres of road ahead of the head whose elements it takes into account.
    float sight = float(BotPlanner::SLICES) * BotPlanner::SLICE;
    // Extra room it keeps beside solid things, knowing its aim.
    float margin = 0.0f;

    static BotSkill Expert() { return {}; }
    static BotSkill Novice() { return {0.25f, 0.3f, 0.5f, 12.0f, 0.3f}; }
};

class BotHands {
public:
    // `seed` picks the novice's mistakes: the same seed makes the same ones.
    BotHands(const BotSkill& skill, uint32_t seed);

    // The offset the hands steer to at game time `now` when the plan says `planned`.
    float Steer(float planned, double now);

private:
    BotSkill skill;
    engine::RandomSource noise;
    // Plans of the last reactionSeconds, oldest first: (time, offset). A few dozen at most,
    // in room made once: steering allocates nothing.
    std::vector<std::pair<double, float>> plans;
    float aim = 0.0f;
    double aimUntil = -1.0;
};
