/*
 * Turns the followed object's pixel position into a world point at the set distance from the
 * camera, and moves this object there; without a target or a camera it stays put.
 */
#include "screens/ScreenAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void ScreenAnchor::Start() { Place(); }

void ScreenAnchor::Update() { Place(); }

void ScreenAnchor::Place() {
    const engine::GameObject* target = follow.Get();
    const engine::Camera* view = camera.Get();
    if (!target || !view) return;
    // Interface objects live in screen pixels.
    const engine::Vec3 pixels = target->GetTransform().Position();
    const engine::Vec3 at = view->ScreenToWorldPoint({pixels.x, pixels.y, distance});
    engine::Transform& t = GetTransform();
    // Writes only on a change, so a still layout leaves the transform alone.
    if (t.Position() != at) t.SetPosition(at);
}

void ScreenAnchor::Fields(engine::FieldVisitor& v) {
    v("follow", follow);
    v("camera", camera);
    v("distance", distance);
}
