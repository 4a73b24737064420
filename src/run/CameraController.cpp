#include "run/CameraController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CameraController::Chase(const engine::Transform& target) {
    if (!ChaseEnable) return;
    // Both follow rates are per second: at long frames the factors clamp to 1 and the camera
    // lands on the pose instead of overshooting it.
    const float dt = engine::Time::SmoothDeltaTime();
    engine::Transform& camera = GetTransform();
    camera.SetPosition(engine::Lerp(camera.Position(), target.Position() + offset, velocity * dt));
    camera.SetRotation(engine::Slerp(camera.Rotation(), target.Rotation(), smoothRotate * dt));
}

void CameraController::ChaseImmediate(const engine::Transform& target) {
    GetTransform().SetPositionAndRotation(target.Position() + offset, target.Rotation());
}

void CameraController::Fields(engine::FieldVisitor& v) {
    v("velocity", velocity);
    v("smoothRotate", smoothRotate);
    v("offset", offset);
}
