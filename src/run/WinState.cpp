#include "run/WinState.h"

#include <string>

#include "platform/audio/Haptics.h"
#include "platform/core/Mathf.h"
#include "platform/core/Tween.h"
#include "platform/render/RenderSettings.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "run/Gameplay.h"
#include "services/Analytics.h"

namespace {
// Gems added to the run's earnings for winning.
constexpr int WIN_BONUS = 5;
// Seconds over which the fog opens up to the far distances.
constexpr float FOG_TIME = 6.0f;

// Each update starts from the current fog, so the fog eases in faster than the tween's own
// curve and lands on the targets at v = 1.
void BlendFogToFar(float v) {
    engine::RenderSettings& render = engine::RenderSettings::Get();
    render.fogStartDistance = engine::Lerp(render.fogStartDistance, GameConstanst::FogStartDistanceFar, v);
    render.fogEndDistance = engine::Lerp(render.fogEndDistance, GameConstanst::FogEndDistanceFar, v);
}
} // namespace

void WinState::Enter(const std::any& data) {
    GameStateBase::Enter(data);
    // The bonus is in before the result screen opens and pays the run out.
    if (game) game->EarnedGem = engine::SaturatingAdd(game->EarnedGem, WIN_BONUS);
    engine::Haptics::Success();
    Profile* profile = Profile::Instance();
    if (profile) {
        if (Analytics* analytics = Analytics::Instance())
            analytics->LogEvent("win_" + std::to_string(profile->Level()));
        profile->SetLevel(engine::SaturatingAdd(profile->Level(), 1));
    }
    engine::Tween::Float(0.0f, 1.0f, FOG_TIME, BlendFogToFar);
    if (game) game->OpenEndScreen(true);
}

void WinState::Exit() {}

void WinState::Execute() {}
