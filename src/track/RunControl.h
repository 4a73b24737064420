#pragma once
// The run controller as the folders below it see it. The level, the snake and the track
// elements read the run's shared values and call these operations; run/Gameplay implements
// them and registers itself as the current one, so none of those folders includes the run.

#include <cstdint>

#include "platform/core/Component.h"

class Level;
class TrackSnake;
namespace engine {
class GameObject;
}

class RunControl : public engine::Component {
public:
    // The current run controller (Gameplay::Instance); null while no game scene is loaded.
    static RunControl* Current() { return current; }

    // The level of the run and its snake; null before the set-up made them.
    virtual ::Level* Level() const = 0;
    virtual TrackSnake* Snake() const = 0;
    // Half the road's width on the level's current part (the steering limit).
    virtual float RoadWidth() const = 0;

    // Ends the run won / lost.
    virtual void Win() = 0;
    virtual void Lose() = 0;
    // Starts the landing on the finish podium.
    virtual void Land() = 0;
    // A speed-up pickup / a lost baby: the run's timed speed changes.
    virtual void SpeedUp() = 0;
    virtual void SpeedDown(bool autoReset) = 0;
    // A collected gem flies from the pickup to the gem counter.
    virtual void OnCollectCoin(engine::GameObject* coinElement) = 0;
    // Pops the key panel in with the profile's key count.
    virtual void ShowKeyAmount() = 0;

    // Shared values of the run
    bool Finished = false; // the finish sequence has begun
    int32_t EarnedGem = 0; // gems earned in this run, not yet paid into the profile
    float Speed = 10.0f;   // forward speed along the road, m/s

protected:
    // The run controller becomes the current one when it is created and stops being it when
    // it is destroyed (only if it still is: a newer run may have taken over).
    static void Register(RunControl* run) { current = run; }
    static void Unregister(RunControl* run) {
        if (current == run) current = nullptr;
    }

private:
    static inline RunControl* current = nullptr;
};
