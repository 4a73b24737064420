#pragma once
// A dumbbell: every baby carries dumbbells for 3 s of real time and gets slimmer.

#include "platform/core/TweenHandle.h"
#include "track/Element.h"

class Dumbbell : public engine::ComponentT<Dumbbell, Element> {
public:
    // Seconds of real time the dumbbell mode lasts after this pickup.
    static constexpr float DURATION = 3.0f;
    // Weight changes at the pickup and at the end.
    static constexpr float PICKUP_WEIGHT = -0.2f;
    static constexpr float END_WEIGHT = -0.15f;

    void Init() override {}
    // Hides the dumbbell, starts the mode and schedules its end. The end call belongs to this
    // dumbbell: a second one taken later does not postpone it, it ends the mode again itself.
    void OnHit(engine::GameObject* collider) override;

private:
    // This dumbbell's pending end call.
    engine::TweenHandle endCall;
};
