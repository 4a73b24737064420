#pragma once

#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Rgba.h"
#include "track/LevelPart.h"

class FinishBalloon;

// The finish flight: the snake flies a straight line with a designer height profile past a
// row of multiplier balloons (X1, X2, ...) that this part lays out, may keep hidden until the
// snake arrives, and fades in by their distance to the snake's head.
class FinishLine : public engine::ComponentT<FinishLine, LevelPart> {
public:
    // Lays the balloons out along the fly line, labels and scales them, and hides them when
    // colours are set.
    void Init() override;
    // The straight line from the object's position to EndPoint, raised by the profile.
    engine::Vec3 GetPointAtTime(float t) const override;
    // Along OutDirection, whatever t.
    engine::Quat GetDirectionAtTime(float t) const override;
    float Length() const override { return length; }
    // The object's position + OutDirection x length.
    engine::Vec3 EndPoint() const override;
    // The object's forward axis in world space.
    engine::Vec3 OutDirection() const override;
    bool IsAirLine() const override { return true; }
    // Shows the balloons, plays the take-off sound and opens the babies' wings.
    void Enter() override;
    // The part stops being current; the wings stay open.
    void Exit() override { active = false; }
    // While the part is current, fades the balloons by their distance to the snake's head.
    void Update() override;

    // Sets each balloon's alpha from its distance to the snake's head: opaque up to
    // minFogDistance, transparent from maxFogDistance on, linear in between.
    void FadeBonusElements(engine::Vec3 head);
    // Between Enter and Exit.
    bool IsActive() const { return active; }
    // The balloons handled by this part, in hierarchy order.
    const std::vector<engine::Ref<FinishBalloon>>& BonusElements() const { return bonusElements; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer values
    engine::Curve flyCurve = engine::Curve::Constant(1); // height profile over part time
    float flyHeight = 3.0f;                              // height scale of the profile
    float length = 10.0f;
    std::vector<engine::Rgba> colors; // only its emptiness matters: set, balloons wait for Enter
    float start = 25.0f;              // track distance of the first balloon from the start
    float spacing = 5.0f;             // track distance between consecutive balloons
    float minFogDistance = 20.0f;     // up to here from the head a balloon is opaque
    float maxFogDistance = 25.0f;     // from here on it is transparent

protected:
    // The part has become current: shows every balloon and plays the take-off sound.
    void Activate();

    // Run state
    std::vector<engine::Ref<FinishBalloon>> bonusElements;
    bool active = false;
};
