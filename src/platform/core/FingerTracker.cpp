/*
 * Keeps one entry per finger from its press until the frame after its release, and turns device
 * events into phases. BeginFrame has to run before a frame's events, because it drops finished
 * touches and resets the phase that those events then set; EndFrame hands over the result.
 */
#include "platform/core/FingerTracker.h"

#include <algorithm>

namespace engine {

void FingerTracker::BeginFrame() {
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) f.touch.phase = TouchPhase::Stationary;
}

FingerTracker::Finger* FingerTracker::Find(int64_t deviceId) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [deviceId](const Finger& f) { return f.deviceId == deviceId; });
    return it == fingers_.end() ? nullptr : &*it;
}

// A lifted finger holds its id until the next BeginFrame. With 0 and 2 held, the next finger gets
// 1.
int FingerTracker::FreeFingerId() const {
    // The lowest id not in use, as phones number their touches.
    for (int id = 0;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                      [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!used) return id;
    }
}

void FingerTracker::Down(int64_t deviceId, Vec2 pixels) {
    if (Find(deviceId)) return;
    fingers_.push_back({deviceId, Touch{FreeFingerId(), pixels, TouchPhase::Began}});
}

void FingerTracker::Move(int64_t deviceId, Vec2 pixels) {
    Finger* f = Find(deviceId);
    if (!f) return;
    f->touch.position = pixels;
    // A finger that lands and moves within one frame stays Began, so its start is still reported.
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
}

void FingerTracker::Up(int64_t deviceId, Vec2 pixels, bool canceled) {
    Finger* f = Find(deviceId);
    if (!f) return;
    f->touch.position = pixels;
    f->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

const std::vector<Touch>& FingerTracker::Touches() {
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
    return touches_;
}

} // namespace engine
