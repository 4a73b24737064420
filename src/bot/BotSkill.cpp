#include "bot/BotSkill.h"

#include <algorithm>

namespace {
// Plans held at once: a quarter of a second's reaction at up to 240 frames a second.
constexpr size_t PLANS_KEPT = 64;
} // namespace

BotHands::BotHands(const BotSkill& skill, uint32_t seed) : skill(skill), noise(seed) {
    plans.reserve(PLANS_KEPT);
}

float BotHands::Steer(float planned, double now) {
    if (now >= aimUntil) {
        aim = skill.aimError > 0.0f ? noise.Range(-skill.aimError, skill.aimError) : 0.0f;
        aimUntil = now + double(skill.aimSeconds);
    }
    plans.emplace_back(now, planned);
    // The newest plan that is at least reactionSeconds old; before there is one, the first.
    size_t stale = 0;
    while (stale + 1 < plans.size() && plans[stale + 1].first <= now - double(skill.reactionSeconds)) ++stale;
    plans.erase(plans.begin(), plans.begin() + std::ptrdiff_t(stale));
    const float offset = plans.front().second + aim;
    return std::clamp(offset, -BotPlanner::MAX_OFFSET, BotPlanner::MAX_OFFSET);
}
