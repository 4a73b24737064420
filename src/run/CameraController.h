#pragma once
// Eases the game camera towards the pose of the snake's follow point once per frame while the
// run plays, snaps it there at set-up, and can be switched off for the finish sequence.

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace engine {
class Transform;
}

class CameraController : public engine::ComponentT<CameraController> {
public:
    // Moves the camera part of the way towards target (+ offset) by the smoothed frame time;
    // does nothing while ChaseEnable is false.
    void Chase(const engine::Transform& target);
    // Puts the camera exactly on target (+ offset), even while ChaseEnable is false.
    void ChaseImmediate(const engine::Transform& target);

    void Fields(engine::FieldVisitor& v) override;

    // Designer values: follow rates per second and a world-axis offset from the target.
    float velocity = 50.0f;
    float smoothRotate = 50.0f;
    engine::Vec3 offset;

    // Off once the finish sequence hands the view to the podium camera.
    bool ChaseEnable = true;
};
