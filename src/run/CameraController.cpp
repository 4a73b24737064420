#include "run/CameraController.h"

// Headers first: the bodies follow.

void CameraController::Chase(const engine::Transform&) {}
void CameraController::ChaseImmediate(const engine::Transform&) {}
void CameraController::Fields(engine::FieldVisitor&) {}
