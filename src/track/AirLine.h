#pragma once

#include "platform/core/Curve.h"
#include "track/LevelPart.h"

// A flight between two parts: the snake leaves the end of the part before, flies straight to
// the start of the part after along a designer height profile, and lands there. Needs both
// neighbours; never the first or the last part.
class AirLine : public engine::ComponentT<AirLine, LevelPart> {
public:
    // Turns the air line to the previous part's out direction and spreads the elements below
    // it over part times 0.2 to 0.8 on the flight line; nothing without both neighbours.
    void Init() override;
    // The straight line to the next part's start raised by flyCurve(t) x flyHeight.
    engine::Vec3 GetPointAtTime(float t) const override;
    // Facing the next part's start, whatever t.
    engine::Quat GetDirectionAtTime(float t) const override;
    float Length() const override { return length; }
    // Own position + the flight direction x length.
    engine::Vec3 EndPoint() const override;
    // The flight keeps the direction in which the previous part ends.
    engine::Vec3 OutDirection() const override;
    bool IsAirLine() const override { return true; }
    // Plays the take-off sound and opens the babies' wings.
    void Enter() override;
    // Closes the babies' wings.
    void Exit() override;

    void Fields(engine::FieldVisitor& v) override;

    // Designer values
    float length = 100.0f;                               // flight distance in track distance
    engine::Curve flyCurve = engine::Curve::Constant(1); // height profile over part time
    float flyHeight = 3.0f;                              // height scale of the profile

private:
    // Where the flight lands: the next part's position (or EndPoint while there is none).
    engine::Vec3 LandingPoint() const;
};
