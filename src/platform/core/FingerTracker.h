#pragma once
// The fingers on a touch screen as a backend hears of them (down, moved, up, each with the
// device's own finger id) turned into the engine's touches: ids numbered from 0 as phones
// number them, a touch's phase Began on its first frame, Moved when it moved, Stationary
// otherwise, Ended or Canceled on its last frame.

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

namespace engine {

class FingerTracker {
public:
    // Start of a frame: touches that ended last frame go, the others stand still until moved.
    void BeginFrame();
    // A finger went down, moved or went up at `pixels` (drawable pixels, origin bottom-left).
    // A second down of a finger already down and a move or up of an unknown one are ignored.
    void Down(int64_t deviceId, Vec2 pixels);
    void Move(int64_t deviceId, Vec2 pixels);
    void Up(int64_t deviceId, Vec2 pixels, bool canceled = false);
    // The touches of this frame, in the order their fingers went down.
    const std::vector<Touch>& Touches();
    // End of the frame's events: the touches go to the input state.
    void EndFrame(InputState& input) { input.SetTouches(Touches()); }

private:
    struct Finger {
        int64_t deviceId = 0;
        Touch touch;
    };
    Finger* Find(int64_t deviceId);
    int FreeFingerId() const;

    // Fingers on the screen (and those lifted this frame), in the order they went down.
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

} // namespace engine
