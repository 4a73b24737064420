#include "platform/sdl/FramePacer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr double UNKNOWN_DISPLAY_HZ = 60.0;
} // namespace

FramePacer::FramePacer(bool vsync, double displayHz, double now)
    : vsync_(vsync),
      fastFrame_(0.5 / (displayHz > 0 ? displayHz : UNKNOWN_DISPLAY_HZ)),
      lastStart_(now),
      nextDue_(now + SLEEP_PERIOD) {}

double FramePacer::SleepAfterFrame(double now) {
    if (vsync_) WatchVsync(now - lastStart_);
    if (vsync_) return 0.0;
    return std::max(0.0, nextDue_ - now);
}

void FramePacer::FrameStarted(double now) {
    lastStart_ = now;
    // Small lateness (a sleep that overslept) stays on the schedule, so the rate holds; a frame
    // later than a whole period starts a new one, so the next frames do not rush.
    nextDue_ += SLEEP_PERIOD;
    if (vsync_ || nextDue_ <= now) nextDue_ = now + SLEEP_PERIOD;
}

void FramePacer::WatchVsync(double framePeriod) {
    // A few quick frames happen when the driver queues swaps (a new window, a resize); only a
    // run of them means nothing waits.
    fastFrames_ = framePeriod < fastFrame_ ? fastFrames_ + 1 : 0;
    if (fastFrames_ < FAST_FRAMES_TO_GIVE_UP) return;
    vsync_ = false;
    Log::Info("Swaps do not wait for the display; pacing frames by sleeping");
}

} // namespace engine
