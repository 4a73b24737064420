#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

namespace {
TimeState& State() { return Engine::Get().TimeData(); }
} // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::SmoothDeltaTime() { return State().smoothDeltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return State().frameCount; }

void TimeState::Advance(float unscaledSeconds, double realNow) {
    unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    // Exponential average seeded with the first frame, so that a constant frame time gives
    // exactly that frame time (the fixed-step tests depend on it). A stopped clock (time scale
    // 0, a pause) has nothing to smooth: what moves by it stops at once, not a few frames on.
    if (deltaTime == 0.0f)
        smoothDeltaTime = 0.0f;
    else
        smoothDeltaTime =
            frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    realtime = realNow;
    ++frameCount;
}

} // namespace engine
