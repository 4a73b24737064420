#include "bot/BotSkill.h"

#include <algorithm>

float BotHands::Steer(float planned, double now) {
    if (now >= aimUntil) {
        aim = skill.aimError > 0.0f ? noise.Range(-skill.aimError, skill.aimError) : 0.0f;
        aimUntil = now + double(skill.aimSeconds);
    }
    plans.emplace_back(now, planned);
    // The newest plan that is at least reactionSeconds old; before there is one, the first.
    while (plans.size() > 1 && plans[1].first <= now - double(skill.reactionSeconds)) plans.pop_front();
    const float offset = plans.front().second + aim;
    return std::clamp(offset, -BotPlanner::MAX_OFFSET, BotPlanner::MAX_OFFSET);
}
