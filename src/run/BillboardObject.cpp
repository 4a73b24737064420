/*
 * Copies the main camera's rotation each frame, so the object lies parallel to the view, not aimed
 * at the camera's position; without a main camera it keeps its last rotation.
 */
#include "run/BillboardObject.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void BillboardObject::Update() {
    if (const engine::Camera* camera = engine::Camera::Main())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}
