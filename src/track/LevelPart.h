#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

// One stretch of a level (a road, a flight, a finish). Every part answers position and
// orientation queries by part time: 0 at its start, 1 at its end.
class TrackSnake;

class LevelPart : public engine::Component {
public:
    // Half the road's width: the road reaches this far to each side of its centre line.
    static constexpr float WIDTH = 3.0f;
    // Sound of leaving the ground for a flight or the finish.
    static constexpr const char* TAKE_OFF_SOUND = "DM-CGS-46";

    // Prepares the part when the level starts (builds its road, lays out its elements).
    virtual void Init() = 0;
    // World position of the track centre at part time t.
    virtual engine::Vec3 GetPointAtTime(float t) const = 0;
    // World orientation of the track at part time t, forward along the track.
    virtual engine::Quat GetDirectionAtTime(float t) const = 0;
    // The part's length in track distance (metres).
    virtual float Length() const = 0;
    // World position where the next part begins.
    virtual engine::Vec3 EndPoint() const = 0;
    // Unit world direction in which the next part begins.
    virtual engine::Vec3 OutDirection() const = 0;
    // Whether the snake flies here (no ground contact).
    virtual bool IsAirLine() const = 0;
    // The part has become the current part.
    virtual void Enter() {}
    // The part has stopped being the current part.
    virtual void Exit() {}

    // Run speed on this part, in metres per second.
    float Speed() const { return speed; }
    // Half the road's width.
    float Width() const { return WIDTH; }
    // Shows or hides the scenery holders below the part, hidden ones included.
    void SetActiveEnvironment(bool active);

    void Fields(engine::FieldVisitor& v) override;

    // Neighbours in driving order, set by Level::ValidateLevelPart; empty at the ends
    engine::Ref<LevelPart> Backward;
    engine::Ref<LevelPart> Next;

protected:
    // The snake of the current run, or nullptr outside a run.
    static TrackSnake* RunSnake();

    // Designer values
    float speed = 10.0f;
};
