#pragma once
// Time values of the current frame. Scaled values follow the time scale; real time does not.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of the last frame, scaled by the time scale.
    static float DeltaTime();
    // A running average of recent scaled frame times (the run's advance and the camera use it).
    static float SmoothDeltaTime();
    // Seconds of the last frame, ignoring the time scale.
    static float UnscaledDeltaTime();
    // Scaled seconds since start.
    static double TimeSinceStart();
    // Unscaled seconds since start, frame-based.
    static double UnscaledTime();
    // Real seconds since the engine started (the fixed step advances it in fixed-step mode).
    static double RealtimeSinceStartup();
    // Factor applied to scaled time; 0 pauses timed game logic but not real-time waits.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames completed since start.
    static uint64_t FrameCount();
};

// The data behind Time, owned by the engine.
struct TimeState {
    float deltaTime = 0;
    float smoothDeltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    // Fixed-step mode (tests, bots, replays): every frame lasts exactly this long, in real time
    // too; 0 uses the backend's clock.
    float fixedStep = 0;
    // Longest frame the game logic sees (a stall must not teleport the snake).
    float maximumDeltaTime = 1.0f / 3.0f;

    // Advances by one frame of `unscaledSeconds`.
    void Advance(float unscaledSeconds, double realNow);
};

} // namespace engine
