// Frame pacing on a made-up clock: trusting vsync while it waits, sleeping to 60 Hz once it
// does not, and never trying to catch up after a late frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/sdl/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double SLEEP = FramePacer::SLEEP_PERIOD;

// Runs frames whose work (present included) takes `frameSeconds` each, sleeping what the
// pacer asks; returns the sleeps.
std::vector<double> RunFrames(FramePacer& pacer, double& clock, double frameSeconds, int frames) {
    std::vector<double> sleeps;
    for (int i = 0; i < frames; ++i) {
        clock += frameSeconds;
        const double sleep = pacer.SleepAfterFrame(clock);
        sleeps.push_back(sleep);
        clock += sleep;
        pacer.FrameStarted(clock);
    }
    return sleeps;
}

TEST(FramePacer, TrustsVsyncOnlyWhileFramesTakeAboutARefresh) {
    struct Case {
        const char* name;
        double displayHz;
        double frameSeconds; // what a frame with its swap takes
        bool vsyncKept;
    };
    const Case cases[] = {
        {"60 Hz display that waits", 60, 1.0 / 60, true},
        {"144 Hz display that waits", 144, 1.0 / 144, true},
        {"unknown rate, swaps waiting at 60 Hz", 0, 1.0 / 60, true},
        {"driver ignores the interval, light frames", 60, 0.001, false},
        {"driver ignores the interval, frames of real work", 60, 0.006, false},
        {"driver ignores the interval on a 144 Hz display", 144, 0.003, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log(engine::LogCapture::Stderr::Mute);
        double clock = 100.0;
        FramePacer pacer(true, c.displayHz, clock);
        const std::vector<double> sleeps = RunFrames(pacer, clock, c.frameSeconds, 30);
        EXPECT_EQ(c.vsyncKept, pacer.Vsync());
        EXPECT_EQ(c.vsyncKept ? 0u : 1u, log.Count(engine::LogLevel::Info, "pacing frames by sleeping"));
        // Once it gives up, the frames after are paced to 60 Hz by sleeping.
        const double expectedSleep = c.vsyncKept ? 0.0 : SLEEP - c.frameSeconds;
        EXPECT_NEAR(expectedSleep, sleeps.back(), 1e-9);
    }
}

TEST(FramePacer, AFewQuickFramesAsSwapsQueueUpDoNotTurnVsyncOff) {
    double clock = 0.0;
    FramePacer pacer(true, 60, clock);
    RunFrames(pacer, clock, 0.001, FramePacer::FAST_FRAMES_TO_GIVE_UP - 1);
    RunFrames(pacer, clock, 1.0 / 60, 1);
    RunFrames(pacer, clock, 0.001, FramePacer::FAST_FRAMES_TO_GIVE_UP - 1);
    EXPECT_TRUE(pacer.Vsync());
}

TEST(FramePacer, SleepsTo60HzAndALateFrameStartsANewSchedule) {
    double clock = 5.0;
    FramePacer pacer(false, 60, clock);
    for (double sleep : RunFrames(pacer, clock, 0.004, 3)) EXPECT_NEAR(SLEEP - 0.004, sleep, 1e-9);
    // A 50 ms frame: no sleep, and no short frames after it to make up for the lost time.
    EXPECT_EQ(0.0, RunFrames(pacer, clock, 0.050, 1).front());
    for (double sleep : RunFrames(pacer, clock, 0.004, 3)) EXPECT_NEAR(SLEEP - 0.004, sleep, 1e-9);
    // Oversleeping by a millisecond keeps the schedule: the next sleep is shorter by as much.
    clock += 0.004;
    clock += pacer.SleepAfterFrame(clock) + 0.001;
    pacer.FrameStarted(clock);
    EXPECT_NEAR(SLEEP - 0.004 - 0.001, RunFrames(pacer, clock, 0.004, 1).front(), 1e-9);
    EXPECT_FALSE(pacer.Vsync());
}

} // namespace
