#pragma once
// FramePacer: when the next frame may start, so that a window never spins. With vsync the
// swap itself waits for the display, and the pacer only checks that it really does: frames
// that keep coming at under half the display's refresh period mean the driver ignores the
// swap interval (some do, and a window that is covered may stop waiting), and from then on
// the pacer sleeps instead. Sleeping aims at 60 frames a second on a fixed schedule; a frame
// that ran a whole period late starts a new schedule rather than rushing the next ones to
// catch up. Times are seconds of any monotonic clock.

namespace engine {

class FramePacer {
public:
    // The rate frames are paced to when the pacer sleeps.
    static constexpr double SLEEP_PERIOD = 1.0 / 60.0;
    // Frames in a row quicker than half a refresh period before vsync is taken to be ignored.
    static constexpr int FAST_FRAMES_TO_GIVE_UP = 10;

    // `vsync`: whether the swap interval was accepted; `displayHz`: the display's refresh rate
    // (0 when unknown: taken as 60); `now`: when the first frame starts.
    FramePacer(bool vsync, double displayHz, double now);

    // After a frame was presented at `now`: seconds to sleep before the next one starts.
    double SleepAfterFrame(double now);
    // When the next frame really starts (after the sleep).
    void FrameStarted(double now);

    // Whether swaps are still trusted to wait for the display.
    bool Vsync() const { return vsync_; }

private:
    void WatchVsync(double framePeriod);

    bool vsync_;
    double fastFrame_; // a frame period shorter than this did not wait for the display
    int fastFrames_ = 0;
    double lastStart_;
    double nextDue_;
};

} // namespace engine
