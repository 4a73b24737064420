#pragma once
// A burst of icons that fly to a target (gems paid out on the result screen): they spring
// out from the centre, then fly one after another to the target, each reporting its share of
// the way as it lands.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CollectAnimation : public engine::ComponentT<CollectAnimation> {
public:
    // Seconds of the burst out from the centre.
    static constexpr float EXPLODE_TIME = 0.6f;
    // Flight speed to the target, world units per second.
    static constexpr float MOVE_SPEED = 10.0f;
    // Seconds between the starts of two icons' flights.
    static constexpr float STAGGER = 0.05f;

    // Hides the icon template (the first child) and makes `amount` hidden copies of it.
    void Awake() override;

    // Bursts the icons out and flies them to the target. onStep (when given) gets i / n as
    // icon i lands (never 1); onComplete (when given) runs once every flight is over, on real
    // time. A second call while icons fly starts them again from the centre.
    void Collect(std::function<void()> onComplete, const std::function<void(float)>& onStep);

    // The icons made at creation.
    const std::vector<engine::Ref<engine::GameObject>>& Icons() const { return icons; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Ref<engine::GameObject> target; // where the icons fly to
    int32_t amount = 10;                    // number of icons
    float radius = 10.0f;                   // radius of the burst, in this object's local units

private:
    // One icon: the burst out, then the flight after `flightDelay` seconds.
    void Launch(engine::GameObject& icon, engine::Vec3 destination, float moveTime, float flightDelay,
                std::function<void()> landed);

    // The copies of the template, made once and reused by every Collect
    std::vector<engine::Ref<engine::GameObject>> icons;
};
